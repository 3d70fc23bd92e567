#pragma once
// kitbase's property grid: every public class of it.
#include <kitbase/propgrid/KvDisplayProperty.h>
#include <kitbase/propgrid/PropListBox.h>
#include <kitbase/propgrid/PropListItem.h>
#include <kitbase/propgrid/PropertyButton.h>
#include <kitbase/propgrid/PropertyComboCells.h>
#include <kitbase/propgrid/PropertyEditCells.h>
#include <kitbase/propgrid/PropertyPickers.h>
#include <kitbase/propgrid/PropertyScrollBar.h>
#include <kitbase/propgrid/PropertyStatics.h>
#include <kitbase/propgrid/LightColorCombobox.h>
#include <kitbase/propgrid/PropertyLightColorCell.h>
