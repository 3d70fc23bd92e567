#pragma once
// The layer command at the command line: options until Enter, each acting
// on the current drawing's layers.
//   ?             lists the layers whose names match a pattern (Enter: all)
//   Make          makes the named layer current, creating it when missing
//   Set           makes an existing, thawed layer current
//   New           creates the layers of a comma-separated list
//   ON OFF Freeze Thaw LOck Unlock rEconcile
//                 act on the layers a list of names or patterns names
//   Color         an index 1-255, a standard colour name, or Truecolor and
//                 "r,g,b"; then the layers (Enter: the current one)
//   Ltype         a linetype of the drawing; then the layers
//   LWeight       millimetres of a standard lineweight, or Default
//   TRansparency  a percentage 0 to 90
//   Plot          Plot or No
//   Description   a text (spaces allowed)
// A name with a character layer names may not hold, a layer or linetype
// that is not there, a value out of range, freezing the current layer and
// making a frozen layer or an xref's layer current are refused with a
// message, nothing is changed, and the options are asked for again.
namespace toolhub {

void runLayerCommandLine();

}  // namespace toolhub
