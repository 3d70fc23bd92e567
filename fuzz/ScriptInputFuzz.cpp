// A script file as zarn reads it: its lines through the readers of points,
// numbers and angles in every unit mode, then as the answers to the
// editor's prompts in turn (points, corners, reals, integers, distances,
// angles, keywords, texts and selections), in a fresh session.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <host/Host.h>
#include <win32/Module.h>

#include "FuzzSupport.h"
#include "InputParsing.h"
#include "ScriptInput.h"

namespace {

// The lines a run reads; more add nothing but time.
constexpr size_t kMaxLines = 64;
constexpr int kMaxPrompts = 256;

// Parsed values and result codes are dropped: the calls only have to survive the line.
void readAlone(const std::wstring& line) {
  using namespace zarn::host;
  double real = 0.0;
  long long integer = 0;
  parseReal(line, real);
  parseInteger(line, integer);
  parseDistance(line, real);
  parseUserAngle(line, real);
  PointInputContext context;
  context.lastPoint = {1.0, 2.0, 3.0};
  context.angles.base = 0.5;
  // The line's length picks the direction, so both are reached without spending input on it: 3
  // characters give clockwise, 4 do not.
  context.angles.clockwise = line.size() % 2 == 1;
  Point3 point;
  parsePoint(line, context, point);
  for (int unit = 1; unit <= 5; ++unit)
    kvdbDisToF(line.c_str(), unit, &real);
  for (int unit = 0; unit <= 4; ++unit) {
    kvdbAngToF(line.c_str(), unit, &real);
    kvdbAngToF2(line.c_str(), unit, &real);
    kvdbRawAngToF(line.c_str(), unit, &real);
  }
}

// Cycles through ten kinds of prompt by prompt % 10, so prompt 12 asks for a real again, as prompt
// 2 did. It ends when the queue is empty or at kMaxPrompts, whichever comes first.
void answerPrompts() {
  const double base[3] = {1.0, 1.0, 0.0};
  double point[3] = {0.0, 0.0, 0.0};
  double real = 0.0;
  int integer = 0;
  wchar_t text[2049] = {};
  for (int prompt = 0; prompt < kMaxPrompts && zarnEditorInput().hasQueuedInput(); ++prompt) {
    switch (prompt % 10) {
      case 0: kvedGetPoint(nullptr, L"Point: ", point); break;
      case 1: kvedGetCorner(base, L"Corner: ", point); break;
      case 2:
        // The flags and keywords are meant for the prompt that follows, so the two calls stay
        // together.
        kvedInitGet(RSG_NOZERO | RSG_NONEG, L"Both Left Right _Both Left Right");
        kvedGetReal(L"Real: ", &real);
        break;
      case 3: kvedGetInt(L"Integer: ", &integer); break;
      case 4: kvedGetDist(base, L"Distance: ", &real); break;
      case 5: kvedGetAngle(base, L"Angle: ", &real); break;
      case 6:
        kvedInitGet(RSG_OTHER, L"Yes No _Yes No");
        kvedGetKword(L"Keyword: ", text);
        break;
      case 7: kvedGetString(1, L"Text: ", text); break;
      case 8: {
        AdsName selection = {0, 0};
        // Only a selection that succeeded is freed.
        if (kvedSSGet(nullptr, nullptr, nullptr, nullptr, selection) == RTNORM)
          kvedSSFree(selection);
        break;
      }
      default:
        kvedInitGet(RSG_GETZ | RSG_OTHER, L"Undo Close _Undo Close");
        kvedGetPoint(base, L"Next point: ", point);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Comes first so that ZARN_REGISTRY is set before the modules attach and a session starts.
  fuzzFolder();
  zarnAttachLoadedModules();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::wstring> lines;
  if (!zarn::readScriptFile(fuzzWriteFile("run.scr", data, size), lines))
    return 0;
  // Cut before both passes, so the readers and the prompts get the same lines.
  if (lines.size() > kMaxLines)
    lines.resize(kMaxLines);
  for (const std::wstring& line : lines)
    readAlone(line);
  ZarnSession session;
  // All lines are queued before the first prompt, because answerPrompts stops at once on an empty
  // queue.
  for (const std::wstring& line : lines)
    zarnEditorInput().queueLine(line);
  answerPrompts();
  // Drops what is still queued when the prompt limit ends the loop, so that no line is left to
  // answer a later run's prompts.
  zarnEditorInput().clear();
  return 0;
}
