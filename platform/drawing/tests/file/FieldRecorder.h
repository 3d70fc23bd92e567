#pragma once
// An object's fields as its binary filing gives them, with ids written as
// the handles they name: two drawings' objects compare field by field.
#include <drawing/Db.h>

#include <string>
#include <vector>

std::vector<std::string> fieldsOf(const OdDbObject* object);
