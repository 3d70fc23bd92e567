#pragma once
// What the driver library's document devices read of the drawing being
// plotted, handed to the device object at page start and page end: who
// plots, when, the sheet's name and the drawing's properties. Texts are the
// implementer's own buffers, valid until it collects again.

class HI_Property {
 public:
  virtual const wchar_t* name() = 0;
  virtual const wchar_t* value() = 0;
  virtual const wchar_t* group() = 0;

 protected:
  ~HI_Property() = default;
};

class HI_DrawingInfo {
 public:
  virtual const wchar_t* userName() = 0;
  virtual const wchar_t* plotTime() = 0;
  virtual const wchar_t* plotTimeText() = 0;
  // The sheet's name, else the drawing's title.
  virtual const wchar_t* title() = 0;
  virtual int propertyCount() = 0;
  // Null outside 0 .. count - 1.
  virtual HI_Property* propertyAt(int index) = 0;

 protected:
  ~HI_DrawingInfo() = default;
};
