#pragma once
// Message boxes with queued answers. Nothing is shown: each box takes the
// next queued answer; with none queued, the next script line
// (mfc/ScriptLines.h) when it is "yes", "no", "ok" or "cancel" (a button the
// box lacks is reported and gives the default); else its default button
// (the first button of its kind, or the one MB_DEFBUTTONn names), as
// pressing Enter would, and the line stays. Every box is recorded for tests,
// and shown with its answer to the script lines' source (zarn: on the
// command line; mfc/ScriptLines.h).
#include <mfc/WinUser.h>

#include <string>
#include <vector>

int AfxMessageBox(LPCWSTR text, UINT type = MB_OK, UINT helpId = 0);
// The prompt is string `promptId` of MFC's resource chain (empty when missing).
int AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

struct ZarnMessageBoxRecord {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
  int answer;
};

void zarnQueueMessageBoxAnswer(int answer);
void zarnClearMessageBoxAnswers();
std::vector<ZarnMessageBoxRecord> zarnMessageBoxRecords();
void zarnClearMessageBoxRecords();
