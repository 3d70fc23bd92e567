#pragma once
// The plot stamp settings: which items the stamp shows, where and how it
// is drawn, the user's own fields and the log file; kept in a settings
// file (.pss) named by the host's "PSSFilename", which also reads the text
// files of an older format. printdesk reads and writes the settings fields
// directly, so their order and widths are shared with it.
#include <printcore/PrintcoreApi.h>

#include <mfc/CString.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>
#include <win32/GdiTypes.h>

#include <cstdint>
#include <map>

class ArchiveReader;

class PRINTCORE_API CKvPlotstampMark {
 public:
  CKvPlotstampMark();
  virtual ~CKvPlotstampMark();

  // Finds, loads or creates the current settings file: 5100; 5000 when the
  // user declines to create one; -5001 on error; -5002 when the file
  // dialog is cancelled; else kvedSetEnv's answer after falling back to
  // the default file. A file that cannot be read is kept as it is: with
  // rewriteOnError the defaults serve (5100), without it the user is told.
  int loadDefaultPlotStampFile(int createWithoutAsking, int rewriteOnError);
  // 1 when the settings file was read (an older text file too); 0, with the
  // defaults, when it was damaged; 0, unchanged, when it cannot be opened.
  int loadPssFile();
  // 1 when the settings were written as version 4099; 0 when the file
  // cannot be created or written (the file there before left as it was).
  int writeToPssFile();
  int setPssFilePath(const CString& path);

  bool IsPlotFileName() const { return m_showDrawingName != 0; }
  bool IsPlotPlotName() const { return m_showDeviceName != 0; }
  bool IsPlotLayoutName() const { return m_showLayoutName != 0; }
  bool IsPlotPaperSize() const { return m_showPaperSize != 0; }
  bool IsPlotDateTime() const { return m_showDateTime != 0; }
  bool IsPlotScale() const { return m_showPlotScale != 0; }
  bool IsPlotUserName() const { return m_showLoginName != 0; }
  bool IsPlotBarcode() const { return m_barcode != 0; }
  bool IsPlotQRcode() const { return m_qrCode != 0; }
  bool IsOneRow() const { return m_oneRow != 0; }
  bool IsVertical() const { return m_orientation == 0; }

  // The value stored under exactly that name (case counts), else "".
  CString GetUsrDefFieldValue(const wchar_t* name) const;
  // Appends the pieces of the text cut at every "%" (empty ones too); the
  // number appended.
  int splitTotalStr(wchar_t* text, OdArray<OdString>& pieces);

 protected:
  void InitVariable();
  // Decodes an older text: false when its "%" signs do not pair up.
  bool Decode_Mark(CString text);
  bool DecodeMarkerFun_Impl(const wchar_t* marker);
  int loadOldVerPssFile();

  // Decoding an older text.
  CString m_workingText;
  int32_t m_keepMarkers;
  int32_t m_pendingTarget1;  // 1: the next SPACE names user field 1, 2: gives its value
  int32_t m_pendingTarget2;

 public:
  // The items shown.
  int32_t m_showDrawingName;
  int32_t m_showDeviceName;
  int32_t m_showLayoutName;
  int32_t m_showPaperSize;
  int32_t m_showDateTime;
  int32_t m_showPlotScale;
  int32_t m_showLoginName;
  int32_t m_oneRow;
  int32_t m_inverted;
  int32_t m_createLog;
  int32_t m_offsetFromPrintableArea;  // 0: from the paper's corner
  int32_t m_barcode;
  int32_t m_qrCode;
  // Offsets and text height in millimetres, inches and pixels.
  double m_offsetXMm;
  double m_offsetYMm;
  double m_textHeightMm;
  double m_offsetXInch;
  double m_offsetYInch;
  double m_textHeightInch;
  double m_offsetXPixel;
  double m_offsetYPixel;
  double m_textHeightPixel;
  int32_t m_placement;    // the page's corner, 0 to 3
  int32_t m_orientation;  // 1 horizontal, 0 vertical
  int32_t m_units;        // 0 inches, 1 millimetres, 2 pixels
  // Every user field, name to value, ordered by name (case counts).
  std::map<CString, CString> m_userFields;
  CString m_userField1Name;
  CString m_userField2Name;
  CString m_userField1Value;
  CString m_userField2Value;
  CString m_pssFilePath;
  CString m_logFileName;
  LOGFONTW m_font;

 private:
  bool readBinary(ArchiveReader& reader, uint32_t version);
  // The value of a marker of the prefixed kind applied.
  void applyPrefixed(const CString& marker);
};
