/*
 * Runs a command-line dialogue that edits the plot stamp settings held in one CKvPlotstampMark.
 * runSubPlotStampCmd loads the current settings into the mark, then loops: it asks for an option
 * word, and runOption hands the mark to the matching ask function, which writes accepted answers
 * straight into it. RTNORM from an option keeps the loop going, while another status ends it.
 * After the loop the mark is written to its settings file, whether the dialogue finished or was
 * cancelled. On and OFF bypass the mark and change the last print settings through PlotUtility.
 */
#include "SubPlotStampCmd.h"

#include "PageSetupSupport.h"
#include "PlotStampSettings.h"
#include "SubPlotPrompts.h"

#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Editor.h>
#include <host/EnvironmentValues.h>
#include <host/HostFunctions.h>
#include <host/NumberText.h>
#include <win32/Files.h>
#include <win32/Format.h>

#include <cmath>

namespace subplotstamp {

using pagesetup::loadText;

// The command ends at an answer it refused: what was changed before is
// still written, but the run of a script that gave the answer fails.
int refusedAnswerEnds() {
  zarnNoteRunFailure(loadText(48220, L"-PLOTSTAMP ended at an answer it refused").GetString());
  return RTCAN;
}

// An answer that is none of the question's words ends the option (or asks
// again), and the user is told why rather than left to wonder.
void tellUnknownWord() { kvutPrintf(L"%s", loadText(207843, L"Invalid option keyword.\n").GetString()); }

// Returns RTCAN by way of refusedAnswerEnds, so a caller can return this result directly. Answers
// stored in the mark earlier in the same option stay there and are still written when the command
// ends.
int unknownWord() {
  tellUnknownWord();
  return refusedAnswerEnds();
}

// "Yes"/"No" answered or kept: 5100; anything else -5002.
int askYesNo(const CString& question, int32_t& flag) {
  // A flag other than zero is shown as Yes, but an answer stores exactly 1 or 0. With flag 0 the
  // prompt ends in <No>, and pressing Enter leaves the 0 as it is.
  CString prompt;
  prompt.Format(L"%s[%s] <%s>: ", question.GetString(), loadText(20839, L"Yes/No").GetString(),
                flag ? loadText(20065, L"Yes").GetString() : loadText(20066, L"No").GetString());
  CString answer;
  const int status = askKeyword(prompt, 10001, L"Yes No _Yes No", kAnyInput, answer);
  // RTNONE means the default was kept, so it becomes RTNORM and the caller moves on to its next
  // question. Other statuses are folded into RTCAN, which ends the option.
  if (status == RTNONE) return RTNORM;
  if (status != RTNORM) return RTCAN;
  if (sameText(answer, L"Yes")) {
    flag = 1;
    return RTNORM;
  }
  if (sameText(answer, L"No")) {
    flag = 0;
    return RTNORM;
  }
  return unknownWord();
}

// TEXTEVAL is 1 while the text is typed, so that it is taken as typed.
int askTextWithDefault(const CString& question, CString& text) {
  CString prompt;
  prompt.Format(L"%s <%s>: ", question.GetString(), text.GetString());
  short textEval = 0;
  // The old value has to be read before 1 is set. It is put back right after the prompt and before
  // the status is tested, so a cancelled prompt restores it as well.
  const bool saved = jwutads::getVar(L"TEXTEVAL", textEval, true) == RTNORM;
  jwutads::setVar(L"TEXTEVAL", static_cast<short>(1), true);
  kvedInitGet(0, nullptr);
  wchar_t typed[256] = {};
  const int status = kvedGetString(1, prompt, typed, 256);
  if (saved) jwutads::setVar(L"TEXTEVAL", textEval, true);
  if (status == RTNORM) {
    CString answer(typed);
    answer.Trim();
    // An answer that is blank after trimming keeps the shown default, so this prompt can replace a
    // text but cannot empty it.
    if (!answer.IsEmpty()) text = answer;
  }
  return status;
}

// The three print settings are stored together, so all are read first and the other two are
// written back unchanged. If the read fails nothing is written, as the false starting values would
// otherwise replace the user's choices.
int switchStamp(bool on) {
  bool background = false;
  bool stamp = false;
  bool saveLayout = false;
  if (!PlotUtility::getLastPrintSettingReg(background, stamp, saveLayout)) return RTCAN;
  return PlotUtility::setLastPrintSettingReg(background, on, saveLayout) ? RTNORM : RTCAN;
}

// Walks a table that pairs each question with a pointer to the flag it sets, so a further yes/no
// field needs just one more row. The flag goes to askYesNo by reference; if the fourth question is
// cancelled, the first three answers remain in the mark.
int askFields(CKvPlotstampMark& mark) {
  struct Question {
    unsigned id;
    const wchar_t* text;
    int32_t CKvPlotstampMark::*flag;
  };
  static const Question kQuestions[] = {
      {20819, L"Stamp drawing name? ", &CKvPlotstampMark::m_showDrawingName},
      {20820, L"Stamp layout name? ", &CKvPlotstampMark::m_showLayoutName},
      {20821, L"Stamp date and time? ", &CKvPlotstampMark::m_showDateTime},
      {20822, L"Stamp login name? ", &CKvPlotstampMark::m_showLoginName},
      {20823, L"Stamp plot device name? ", &CKvPlotstampMark::m_showDeviceName},
      {20824, L"Stamp paper size? ", &CKvPlotstampMark::m_showPaperSize},
      {20825, L"Stamp plot scale? ", &CKvPlotstampMark::m_showPlotScale},
  };
  for (const Question& question : kQuestions) {
    const int status = askYesNo(loadText(question.id, question.text), mark.*question.flag);
    if (status != RTNORM) return status;
  }
  return RTNORM;
}

// Loads the present values of the two chosen user fields so that they appear as defaults. The
// second question is asked only if the first ended normally, and the first answer is kept even
// when the second is cancelled.
int askUserValues(CKvPlotstampMark& mark) {
  mark.m_userField1Value = mark.GetUsrDefFieldValue(mark.m_userField1Name);
  mark.m_userField2Value = mark.GetUsrDefFieldValue(mark.m_userField2Name);
  const int status = askTextWithDefault(loadText(20826, L"Enter user field 1"), mark.m_userField1Value);
  if (status != RTNORM) return status;
  return askTextWithDefault(loadText(20827, L"Enter user field 2"), mark.m_userField2Value);
}

// A name, asked again while it is empty or refused; RTCAN for input that
// does not end normally.
template <class Refuses>
int askFieldName(CString& name, Refuses refuses) {
  for (;;) {
    // Declared inside the loop so that each round starts with an empty answer. The caller's name
    // is assigned only once a candidate passes, so it stays untouched on RTCAN.
    CString answer;
    if (askText(loadText(21251, L"\nEnter user field name: "), answer) != RTNORM) return RTCAN;
    if (answer.IsEmpty()) continue;
    if (refuses(answer)) continue;
    name = answer;
    return RTNORM;
  }
}

// Asks again while the value is empty, so a user field cannot be given an empty value through this
// prompt.
int askFieldValue(CString& value) {
  for (;;) {
    CString answer;
    if (askText(loadText(21253, L"\nEnter user field value: "), answer) != RTNORM) return RTCAN;
    if (answer.IsEmpty()) continue;
    value = answer;
    return RTNORM;
  }
}

// The Yes/No of Add and Modify: only No turns the choice off.
int askChoice(unsigned id, const wchar_t* text, bool& choice) {
  CString answer;
  const int status = askKeyword(loadText(id, text), 55019, L"Yes No _Yes No", kAnyInput, answer);
  // Cancel and error are passed back as they are. RTNONE and words other than No count as the
  // default Yes.
  if (status == RTCAN || status == RTERROR) return status;
  choice = !(status == RTNORM && sameText(answer, L"No"));
  return RTNORM;
}

// Serves both Add (existingOnly false) and Modify (existingOnly true). The Yes/No choice decides
// what happens to a name that does not fit the mode: Yes lets Add overwrite a present field and
// Modify create an absent one, while No makes askFieldName ask for another name.
int addField(CKvPlotstampMark& mark, bool existingOnly) {
  bool allowed = true;
  const int status = existingOnly
                         ? askChoice(21256, L"\nIf the user field is not existed, add it? [Yes/No]<Yes>: ", allowed)
                         : askChoice(21255, L"\nIf the user field is existed, override it? [Yes/No]<Yes>: ", allowed);
  if (status != RTNORM) return status;
  CString name;
  const int named = askFieldName(name, [&](const CString& candidate) {
    const bool present = mark.m_userFields.count(candidate) != 0;
    if (!existingOnly && present && !allowed) {
      kvutPrintf(L"%s", loadText(21252, L"\nThe user field has already existed!").GetString());
      return true;
    }
    if (existingOnly && !present && !allowed) {
      kvutPrintf(L"%s", loadText(21254, L"\nThe user field doesn't exist!").GetString());
      return true;
    }
    return false;
  });
  if (named != RTNORM) return named;
  CString value;
  if (askFieldValue(value) != RTNORM) return RTCAN;
  // The map's index operator inserts a new name or overwrites an old one, which covers both modes.
  // It runs after name and value have both been accepted, so a cancel at either prompt leaves the
  // map unchanged.
  mark.m_userFields[name] = value;
  return RTNORM;
}

// Accepts only a name that is present in m_userFields, so the erase below always has an entry to
// remove.
int removeField(CKvPlotstampMark& mark) {
  CString name;
  const int named = askFieldName(name, [&](const CString& candidate) {
    if (mark.m_userFields.count(candidate) != 0) return false;
    kvutPrintf(L"%s", loadText(21254, L"\nThe user field doesn't exist!").GetString());
    return true;
  });
  if (named != RTNORM) return named;
  mark.m_userFields.erase(name);
  return RTNORM;
}

// 5100 and 5000 go on with the options; anything else ends them with -5002.
int editFields(CKvPlotstampMark& mark) {
  for (;;) {
    CString answer;
    int status = askKeyword(loadText(21250, L"\nEnter an option [Add/Remove/Modify]: "), 55018,
                            L"Add Remove Modify _Add Remove Modify", kAnyInput, answer);
    if (status == RTNORM) {
      if (sameText(answer, L"Add"))
        status = addField(mark, false);
      else if (sameText(answer, L"Remove"))
        status = removeField(mark);
      else if (sameText(answer, L"Modify"))
        status = addField(mark, true);
      else {
        // Prints the message without noting a run failure, because here the question is simply
        // asked again instead of ending the command.
        tellUnknownWord();
        continue;
      }
    }
    // A finished Add, Remove or Modify comes back to the option question. addField and removeField
    // do not return RTNONE, so a RTNONE here comes from the option question itself and means the
    // user is done.
    if (status == RTNORM) continue;
    return status == RTNONE ? RTNORM : RTCAN;
  }
}

// Enter or an empty answer keeps the stored path. A new path is stored only after canWriteFile
// accepts it; otherwise the error is shown and the question is repeated with the old path still as
// default.
int askLogFile(CKvPlotstampMark& mark) {
  CString prompt;
  prompt.Format(L"%s <%s>: ", loadText(20829, L"Enter log file path").GetString(), mark.m_logFileName.GetString());
  for (;;) {
    CString answer;
    const int status = askText(prompt, answer);
    if (status == RTNONE) return RTNORM;
    if (status != RTNORM) return RTCAN;
    if (answer.IsEmpty()) return RTNORM;
    if (plotstamp::canWriteFile(answer)) {
      mark.m_logFileName = answer;
      return RTNORM;
    }
    kvutPrintf(L"%s", loadText(20842, L"Error: Invalid path or filename specified.\n").GetString());
  }
}

// The path question follows either answer, Yes or No, so the log file name can be set while
// logging is off.
int askLog(CKvPlotstampMark& mark) {
  const int status = askYesNo(loadText(20828, L"Write plot stamp to log file? "), mark.m_createLog);
  if (status != RTNORM) return status;
  return askLogFile(mark);
}

// These numbers are the values kept in m_placement, and they must agree with the order of kWords
// in askLocation. An unknown number gives an empty text, so the prompt then shows <>.
CString locationText(int location) {
  switch (location) {
    case 0: return loadText(20433, L"Bottom left");
    case 1: return loadText(20434, L"Top left");
    case 2: return loadText(20435, L"Top right");
    case 3: return loadText(20436, L"Bottom right");
    default: return CString();
  }
}

// Asks five things in turn: corner, orientation, upside-down, offset and what the offset is
// measured from. Each answer is stored at once, so a cancel at the offset keeps the new corner and
// orientation.
int askLocation(CKvPlotstampMark& mark) {
  CString prompt;
  prompt.Format(L"%s <%s>: ", loadText(20830, L"Enter location [TL/TR/BL/BR]").GetString(),
                locationText(mark.m_placement).GetString());
  CString answer;
  int status = askKeyword(prompt, 55009, L"TL TR BL BR _TL TR BL BR", kAnyInput, answer);
  if (status == RTNORM) {
    // The index is the stored placement, so this order differs on purpose from the keyword list.
    // TR is found at index 2, which locationText shows as "Top right".
    static const wchar_t* const kWords[] = {L"BL", L"TL", L"TR", L"BR"};
    int chosen = -1;
    for (int i = 0; i < 4; ++i)
      if (sameText(answer, kWords[i])) chosen = i;
    if (chosen < 0) return unknownWord();
    mark.m_placement = chosen;
  } else if (status != RTNONE) {
    return RTCAN;
  }

  prompt.Format(L"%s <%s>: ", loadText(20831, L"Enter stamp orientation [Horizontal/Vertical]").GetString(),
                mark.m_orientation == 1 ? loadText(20438, L"Horizontal").GetString()
                                        : loadText(20437, L"Vertical").GetString());
  status = askKeyword(prompt, 55010, L"Vertical Horizontal _Vertical Horizontal", kAnyInput, answer);
  if (status == RTNORM) {
    if (sameText(answer, L"Vertical"))
      mark.m_orientation = 0;
    else if (sameText(answer, L"Horizontal"))
      mark.m_orientation = 1;
    else
      return unknownWord();
  } else if (status != RTNONE) {
    return RTCAN;
  }

  status = askYesNo(loadText(20832, L"Stamp upside-down? "), mark.m_inverted);
  if (status != RTNORM) return status;

  double x = 0.0;
  double y = 0.0;
  plotstamp::offsetsOf(mark, mark.m_units, x, y);
  prompt.Format(L"%s <%.4f,%.4f>: ", loadText(20833, L"Specify plot stamp offset").GetString(), x, y);
  // kAnyInput lets typed text that is not a point come back as a status of its own, handled below,
  // so that the text can be fetched and quoted in the message.
  kvedInitGet(kAnyInput, nullptr);
  double point[3] = {};
  status = kvedGetPoint(nullptr, prompt, point);
  if (status == RTNORM) {
    // The same m_units is used to read the default offsets and to store the new ones, so shown and
    // typed numbers are in one unit. The third coordinate of the point is ignored.
    plotstamp::setOffsets(mark, mark.m_units, point[0], point[1]);
  } else if (status == RTSTR || status == RTKWORD) {
    wchar_t typed[260] = {};
    kvedGetInput(typed, 260);
    kvutPrintf(L"%s", formatText(20050, L"<%s> is not a valid offset.\n", typed).GetString());
    return refusedAnswerEnds();
  } else if (status != RTNONE) {
    return RTCAN;
  }

  prompt.Format(L"%s <%s>: ", loadText(20834, L"Specify offset relative to [paper Border/printable Area]").GetString(),
                mark.m_offsetFromPrintableArea ? loadText(20840, L"printable Area").GetString()
                                               : loadText(20841, L"paper Border").GetString());
  status = askKeyword(prompt, 55011, L"Border Area _Border Area", kAnyInput, answer);
  if (status == RTNONE) return RTNORM;
  if (status != RTNORM) return RTCAN;
  if (sameText(answer, L"Area"))
    mark.m_offsetFromPrintableArea = 1;
  else if (sameText(answer, L"Border"))
    mark.m_offsetFromPrintableArea = 0;
  else
    return unknownWord();
  return RTNORM;
}

int askFont(CKvPlotstampMark& mark) {
  CString prompt;
  prompt.Format(L"%s <%s>: ", loadText(20835, L"Enter font name").GetString(), mark.m_font.lfFaceName);
  for (;;) {
    CString answer;
    const int status = askText(prompt, answer);
    if (status == RTNONE) return RTNORM;
    if (status != RTNORM) return RTCAN;
    if (answer.IsEmpty()) return RTNORM;
    // The name must be found among the host's fonts before m_font is touched. The face name is
    // stored as typed, and the remaining attributes come from the font that was found.
    if (const CJwFontItem* item = plotstamp::findHostFont(answer, false)) {
      plotstamp::setFaceName(mark.m_font, answer);
      plotstamp::copyFontAttributes(*item, mark.m_font);
      return RTNORM;
    }
    kvutPrintf(L"%s", loadText(20843, L"Error: Font not found.\n").GetString());
  }
}

int askHeight(CKvPlotstampMark& mark) {
  // Stands as the default if heightOf leaves height unchanged.
  double height = 8.0;
  plotstamp::heightOf(mark, mark.m_units, height);
  const CString question = loadText(20836, L"Enter text height");
  CString prompt;
  wchar_t shown[64] = {};
  // If the host cannot format the number, four decimals are used instead, so 2.5 is shown as
  // <2.5000>.
  if (kvdbRToS(height, -1, -1, shown) == RTNORM)
    prompt.Format(L"%s <%s>: ", question.GetString(), shown);
  else
    prompt.Format(L"%s <%.4f>: ", question.GetString(), height);
  // Asks the host to refuse zero and negative heights, so that setHeight is given a positive one.
  kvedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  const int status = kvedGetDist(nullptr, prompt, &height);
  if (status == RTNONE) return RTNORM;
  if (status != RTNORM) return RTCAN;
  plotstamp::setHeight(mark, mark.m_units, height);
  return RTNORM;
}

int askTextProperties(CKvPlotstampMark& mark) {
  int status = askFont(mark);
  if (status != RTNORM) return status;
  status = askHeight(mark);
  if (status != RTNORM) return status;
  return askYesNo(loadText(20837, L"Place plot stamp on single line? "), mark.m_oneRow);
}

// Units are numbered 0 inches, 1 millimeters, 2 pixels, both in the default shown and in kUnits,
// so the two orders must match. Choosing Millimeters stores 1. Only m_units is written here; later
// offset and height questions use the new unit.
int askUnits(CKvPlotstampMark& mark) {
  CString current;
  if (mark.m_units == 0) current = loadText(20439, L"Inches");
  if (mark.m_units == 1) current = loadText(20440, L"Millimeters");
  if (mark.m_units == 2) current = loadText(20441, L"Pixels");
  CString prompt;
  prompt.Format(L"%s <%s>: ", loadText(20838, L"Enter measurement units [Inches/Millimeters/Pixels]").GetString(),
                current.GetString());
  CString answer;
  const int status =
      askKeyword(prompt, 55012, L"Inches Millimeters Pixels _Inches Millimeters Pixels", kAnyInput, answer);
  if (status == RTNONE) return RTNORM;
  if (status != RTNORM) return RTCAN;
  static const wchar_t* const kUnits[] = {L"Inches", L"Millimeters", L"Pixels"};
  for (int i = 0; i < 3; ++i)
    if (sameText(answer, kUnits[i])) {
      mark.m_units = i;
      return RTNORM;
    }
  return unknownWord();
}

// The words compared here must match the keyword list in runSubPlotStampCmd. A word added there
// without a branch here would end the command as a refused answer.
int runOption(CKvPlotstampMark& mark, const CString& option) {
  if (sameText(option, L"On")) return switchStamp(true);
  if (sameText(option, L"OFF")) return switchStamp(false);
  if (sameText(option, L"Fields")) return askFields(mark);
  if (sameText(option, L"User")) return askUserValues(mark);
  if (sameText(option, L"Edit")) return editFields(mark);
  if (sameText(option, L"Log")) return askLog(mark);
  if (sameText(option, L"LOCation")) return askLocation(mark);
  if (sameText(option, L"Text")) return askTextProperties(mark);
  if (sameText(option, L"UNits")) return askUnits(mark);
  return unknownWord();
}

}  // namespace subplotstamp

using namespace subplotstamp;

int runSubPlotStampCmd(CKvPlotstampMark& mark) {
  // Returns before the write below, so settings that failed to load never replace the stored file.
  if (plotstamp::loadCurrentSettings(mark) != RTNORM) return RTCAN;
  int status = RTNORM;
  for (;;) {
    CString option;
    status = askKeyword(
        loadText(20818,
                 L"Enter an option [On/OFF/Fields/User Fields/Edit User Fields/Log file/LOCation/Text Properties/UNits]: "),
        55008, L"On OFF Fields User Edit Log LOCation Text UNits _On OFF Fields User Edit Log LOCation Text UNits",
        kAnyInput, option);
    if (status != RTNORM) break;
    status = runOption(mark, option);
    if (status != RTNORM) break;
  }
  // What was changed before a cancel is kept too; changes that cannot be
  // kept are not passed over in silence.
  if (mark.writeToPssFile()) {
    // Set only after a successful write, so the variable is not pointed at a file that could not
    // be written.
    kvedSetEnv(L"PSSFilename", mark.m_pssFilePath);
  } else {
    CString message;
    message.Format(loadText(207958, L"\n无法将打印戳记设置写入 %s，所做的修改未保存。\n"), mark.m_pssFilePath.GetString());
    kvutPrintf(L"%s", message.GetString());
    zarnNoteRunFailure(zarnFormat(loadText(48703, L"the plot stamp settings could not be written to %s").GetString(),
                                  zarnFullNativePath(mark.m_pssFilePath.GetString()).c_str()));
  }
  // This is the status that ended the loop. A failed write does not alter it and is reported
  // through the message and zarnNoteRunFailure instead.
  return status;
}
