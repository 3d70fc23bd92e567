#include <kitbase/utils/SimplePrompts.h>

#include <kitbase/utils/ResourceHandle.h>
#include <kitbase/utils/SystemVariables.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/LispControl.h>
#include <host/NumberText.h>
#include <win32/Format.h>
#include <win32/Strings.h>

#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

#include <algorithm>

namespace jwutads {

namespace {

constexpr size_t kAnglePromptSize = 260;
constexpr size_t kYesNoPromptSize = 128;
constexpr size_t kKeywordAnswerSize = 132;
constexpr int kOtherInputAllowed = 128;
constexpr int kDrawingUnits = -1;

constexpr unsigned kYesNoPromptId = 20045;
constexpr unsigned kYesOrNoPleaseId = 20046;
constexpr unsigned kYesNoKeywordsId = 10001;

// The text cut to fit a buffer of size characters.
void copyCut(const wchar_t* text, wchar_t* buffer, size_t size) {
  _snwprintf_s(buffer, size, _TRUNCATE, L"%s", text ? text : L"");
}

int askAngle(const wchar_t* prompt, const wchar_t* keywords, double& radians) {
  wchar_t text[kAnglePromptSize];
  copyCut(prompt, text, kAnglePromptSize);
  kvedInitGet(0, keywords);
  return kvedGetRawAngle(nullptr, text, &radians);
}

}  // namespace

int getAngle(const wchar_t* prompt, double& radians) { return askAngle(prompt, nullptr, radians); }

int getAngle(const wchar_t* prompt, const wchar_t* keywords, double& radians) {
  return askAngle(prompt, keywords, radians);
}

int kvedDist2Point(double distance, const double* base, const double* toward, double* result) {
  if (!toward || !result) return RTERROR;
  OdGePoint3d from;
  if (base)
    from.set(base[0], base[1], base[2]);
  else if (getVar(L"LASTPOINT", from, true) != RTNORM)
    return RTERROR;
  const OdGeVector3d offset = OdGePoint3d(toward[0], toward[1], toward[2]) - from;
  if (offset.isZeroLength()) return RTERROR;
  const OdGePoint3d point = from + offset.normal() * distance;
  result[0] = point.x;
  result[1] = point.y;
  result[2] = point.z;
  return RTNORM;
}

int kvedDist2Point(const wchar_t* distance, const double* base, const double* toward, double* result) {
  if (!distance) return RTERROR;
  double value = 0.0;
  const int status = kvdbDisToF(distance, kDrawingUnits, &value);
  if (status != RTNORM) return status;
  return kvedDist2Point(value, base, toward, result);
}

int kvedGetYesOrNoString(const wchar_t* prompt, int& answer, int promptAsIs, int failOnInvalid) {
  wchar_t text[kYesNoPromptSize];
  if (promptAsIs) {
    copyCut(prompt, text, kYesNoPromptSize);
  } else {
    _snwprintf_s(text, kYesNoPromptSize, _TRUNCATE,
                 ResText(kYesNoPromptId, L"%s[是(Y)/否(N)] <%c>: ").load(), prompt ? prompt : L"",
                 answer ? L'Y' : L'N');
  }

  for (;;) {
    kvedInitGet(kOtherInputAllowed, ResText(kYesNoKeywordsId, L"Yes No _ Yes No").loadKeyword());
    wchar_t reply[kKeywordAnswerSize] = {};
    const int status = kvedGetKword(text, reply, kKeywordAnswerSize);
    if (status == RTNONE) return RTNORM;
    if (status != RTNORM) return status;
    if (_wcsicmp(reply, L"Yes") == 0) {
      answer = 1;
      return RTNORM;
    }
    if (_wcsicmp(reply, L"No") == 0) {
      answer = 0;
      return RTNORM;
    }
    kvutPrintf(L"%s", ResText(kYesOrNoPleaseId, L"\n请回答“是”或“否”。").load());
    if (failOnInvalid) {
      kvedTerminalLsp(0);
      return RTERROR;
    }
    kvutPrintf(L"\n");
    kvedTerminalLsp(0);
  }
}

void writeResbuf(const resbuf* list) {
  int depth = 0;
  for (const resbuf* item = list; item; item = item->rbnext) {
    kvutPrintf(L"\n");
    for (int i = 0; i < depth; ++i) kvutPrintf(L"\t");
    const auto& v = item->resval;
    switch (item->restype) {
      case RTREAL: kvutPrintf(L"RTREAL:%0.6f", v.rreal); break;
      case RTPOINT: kvutPrintf(L"RTPOINT:(%0.6f,%0.6f)", v.rpoint[0], v.rpoint[1]); break;
      case RTSHORT: kvutPrintf(L"RTSHORT:%d", v.rint); break;
      case RTANG: kvutPrintf(L"RTANG:%0.6f", v.rreal); break;
      case RTSTR: kvutPrintf(L"RTSTR:%s", v.rstring ? v.rstring : L""); break;
      // Names are two of the host's 32-bit longs, as the format says.
      case RTENAME:
        kvutPrintf(L"RTENAME:{%d,%d}", static_cast<int>(v.rlname[0]), static_cast<int>(v.rlname[1]));
        break;
      case RTPICKS:
        kvutPrintf(L"RTPICKS:{%d,%d}", static_cast<int>(v.rlname[0]), static_cast<int>(v.rlname[1]));
        break;
      case RTORINT: kvutPrintf(L"RTORINT:%0.6f", v.rreal); break;
      case RT3DPOINT:
        kvutPrintf(L"RT3DPOINT:(%0.6f,%0.6f,%0.6f)", v.rpoint[0], v.rpoint[1], v.rpoint[2]);
        break;
      case RTLONG: kvutPrintf(L"RTLONG:%d", static_cast<int>(v.rlong)); break;
      case RTLB:
        kvutPrintf(L"List Begin (");
        ++depth;
        break;
      case RTLE:
        kvutPrintf(L"List End )");
        depth = std::max(depth - 1, 0);
        break;
      default: kvutPrintf(L"unknow resbuf type is %d", static_cast<int>(item->restype)); break;
    }
  }
}

}  // namespace jwutads

int kvedTerminalLsp(int) {
  short active = 0;
  constexpr short kLispActive = 0x20;
  if (jwutads::getVar(L"CMDACTIVE", active, true) != RTNORM || !(active & kLispActive)) return RTERROR;
  return kvedEatCommandThroat();
}
