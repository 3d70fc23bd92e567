/*
 * Runs find and replace on one drawing text at a time through the host's in-place editor. An
 * invoke opens the editor, first making a temporary multiline copy for a dimension or single-line
 * text, and the matching closeEditor ends the session. In between, searches keep the current match
 * in m_start and m_end, and the caller's records tell walkTo which occurrences were already
 * replaced. Replacements change the editor's text; getFindValue takes a process-wide snapshot of
 * it, which setFindValue later writes to the entity. The drawing part paints rectangles gathered
 * from the match and moves the view to them.
 */
#include <kitbase/geometry/FindCmdTextEditor.h>

#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/DrawingView.h>
#include <host/GsManager.h>
#include <host/System.h>
#include <host/TextEditor.h>

#include <drawing/DbAttribute.h>
#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbField.h>
#include <drawing/DbMLeader.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/GeExtents3d.h>

#include <algorithm>
#include <string>
#include <cmath>

namespace {

KvDbTextEditorFactory* editorFactory() { return CJwSystem::instance()->textEditorFactory(); }

// The replacement texts are literal: no wildcards in them.
constexpr int kWildcardBit = 0x10;

// Hides the entity unless its text style has the value 2 in its flag bits;
// closes it when it is in a database.
void hideAndClose(OdDbEntity* entity, const OdDbObjectId& styleId) {
  // A style that cannot be opened, or is no text style record, leaves this false, so the entity is
  // hidden. The visibility change has to come before the close below, which ends the write access
  // it needs.
  bool keepShown = false;
  OdDbObject* opened = nullptr;
  if (oddbOpenObject(opened, styleId, OdDb::kForRead) == eOk) {
    if (OdDbTextStyleTableRecord* style = OdDbTextStyleTableRecord::cast(opened).get())
      keepShown = (style->flagBits() & 2) != 0;
    opened->close();
  }
  if (!keepShown) entity->setVisibility(OdDb::kInvisible, true);
  if (!entity->objectId().isNull()) entity->close();
}

}  // namespace

// ------------------------------------------------------------ the engine

CKvFindCmdTextEditor::CKvFindCmdTextEditor() : m_view(CJwSystem::instance()->documentContext().drawingView()) {}

// clear() gives back the temporary text and its marker. The editor, highlight and range are
// released in closeCommon, so an open session has to end through closeEditor before the object
// goes.
CKvFindCmdTextEditor::~CKvFindCmdTextEditor() { clear(); }

namespace {

// Erases a field of the drawing and its children.
void eraseFieldOfDrawing(const OdDbObjectId& fieldId) {
  // The children go first because their ids are read from the field itself. This reaches direct
  // children; one that cannot be opened is left in place. A null id is accepted and does nothing,
  // which setFieldToOther relies on when its copy never entered the database.
  OdDbField* field = nullptr;
  if (fieldId.isNull() || oddbOpenObject(field, fieldId, OdDb::kForWrite) != eOk || !field) return;
  for (int i = 0; i < field->childCount(); ++i) {
    OdDbObject* child = nullptr;
    if (oddbOpenObject(child, field->childId(i), OdDb::kForWrite) == eOk && child) {
      child->erase();
      child->close();
    }
  }
  field->erase();
  field->close();
}

}  // namespace

// Both members are reset, so a repeated call does nothing. The field id must be read from the copy
// before the copy is deleted. m_temporaryId is filled by convertToMText, so the erase at the end
// concerns single-line texts that took that route.
void CKvFindCmdTextEditor::clear() {
  // A copy outside the drawing holds its field only by id: the field goes with it.
  if (m_temporary && !m_temporary->isDBRO()) eraseFieldOfDrawing(m_temporary->getField(L"TEXT"));
  delete m_temporary;
  m_temporary = nullptr;
  if (!m_temporaryId.isNull()) {
    OdDbObject* marker = nullptr;
    if (oddbOpenObject(marker, m_temporaryId, OdDb::kForWrite) == eOk) {
      marker->erase();
      marker->close();
    }
    m_temporaryId = OdDbObjectId::kNull;
  }
}

// The other two overloads end here with their temporary copy. The editor is created before
// hideAndClose because the entity must still be open when the factory reads it. From then on the
// code works on m_editor->mtext(), the text the view shows, and the entity stays untouched until a
// commit.
OdResult CKvFindCmdTextEditor::invoke(OdDbMText* mtext, bool highlight) {
  if (!mtext) return eInvalidInput;
  // A snapshot left by an edit closed without commit belongs to that text:
  // this edit's commit must not write it here.
  getFindCmdSetVaule()->m_pending = false;
  // The copy made for a single-line text stands for that text, whose own
  // visibility was taken.
  if (mtext != m_temporary) m_entityWasHidden = mtext->visibility() == OdDb::kInvisible;
  m_entity = mtext;
  m_entityId = mtext->objectId();
  m_editor = editorFactory()->newTextEditor(mtext);
  if (!m_editor) return eInvalidInput;
  if (m_transformOn) m_editor->mtext()->transformBy(m_transform);
  hideAndClose(mtext, mtext->textStyle());
  if (highlight) {
    m_highlight = new CBackground(m_editor);
    if (m_view) m_view->addDrawable(m_highlight, 1, 0, 0, 1, 0, 0);
  }
  if (m_view) {
    m_view->addDrawable(m_editor->mtext(), 1, 0, 0, 1, 0, 0);
    m_view->refreshDrawable(m_editor->mtext(), 0, 0);
  }
  // The 33 is returned with the editor open and the drawables added, so the caller has to call
  // closeEditor after this result too.
  return m_editor->numColumns() >= 1 ? eOk : static_cast<OdResult>(33);
}

OdResult CKvFindCmdTextEditor::invoke(OdDbText* text, bool highlight) {
  if (!text) return eInvalidInput;
  // Drops the copy of an earlier session before m_temporary is assigned again, which would
  // otherwise lose the old pointer along with its field and marker.
  clear();
  // A multiline attribute or definition is edited through a copy of its own
  // text; any other single-line text through the host's conversion.
  const OdDbAttribute* attribute = OdDbAttribute::cast(text).get();
  const OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(text).get();
  if (attribute && attribute->isMTextAttribute()) {
    m_temporary = attribute->getMTextAttribute().detach();
  } else if (definition && definition->isMTextAttributeDefinition()) {
    m_temporary = definition->getMTextAttributeDefinition().detach();
  } else {
    double widthFactor = 0;
    m_temporary = editorFactory()->convertToMText(text, m_temporaryId, widthFactor);
  }
  if (!m_temporary) return eInvalidInput;
  // Must be read before hideAndClose: afterwards the text would look hidden by its owner, and
  // closeEditor would not show it again. The overload called below recognises m_temporary and
  // leaves this value alone.
  m_entityWasHidden = text->visibility() == OdDb::kInvisible;
  hideAndClose(text, text->textStyle());
  return invoke(m_temporary, highlight);
}

// The dimension itself is not hidden, so its closeEditor passes false for showAgain. Just the
// first multiline text of the block is edited, as a clone, so the block stays unchanged until the
// commit writes all its multiline texts.
OdResult CKvFindCmdTextEditor::invoke(OdDbDimension* dimension, bool highlight) {
  if (!dimension) return eInvalidInput;
  clear();
  OdArray<OdDbEntity*> unused;
  OdArray<OdDbMText*> texts;
  if (!getEntitiesInDimension(dimension, unused, texts, false) || texts.isEmpty()) {
    for (OdDbMText* text : texts) text->close();
    return eInvalidInput;
  }
  m_temporary = static_cast<OdDbMText*>(OdDbMText::cast(texts[0]->clone()).detach());
  setFieldToOther(dimension, m_temporary);
  // The block's picture lies in the dimension's plane from its block
  // position: the copy goes where the dimension shows its text.
  m_temporary->transformBy(OdGeMatrix3d::translation(dimension->dimBlockPosition().asVector()) *
                           OdGeMatrix3d::planeToWorld(dimension->normal()));
  // The block's texts were opened for write by getEntitiesInDimension and have to be closed here;
  // the clone, field and transform taken from them above no longer need them.
  for (OdDbMText* text : texts) text->close();
  dimension->close();
  return invoke(m_temporary, highlight);
}

// Members that are not multiline texts are closed again at once, and one that cannot be opened is
// skipped. A true result means the block was read, not that it held a text, so callers check
// mtexts for emptiness. The entities argument is left unfilled.
bool CKvFindCmdTextEditor::getEntitiesInDimension(OdDbDimension* dimension, OdArray<OdDbEntity*>&,
                                                  OdArray<OdDbMText*>& mtexts, bool) {
  if (!dimension) return false;
  OdDbObject* opened = nullptr;
  if (oddbOpenObject(opened, dimension->dimBlockId(), OdDb::kForRead) != eOk) return false;
  OdDbBlockTableRecord* block = OdDbBlockTableRecord::cast(opened).get();
  if (!block) {
    opened->close();
    return false;
  }
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbObject* member = nullptr;
    if (oddbOpenObject(member, it->objectId(), OdDb::kForWrite) != eOk) continue;
    if (OdDbMText* text = OdDbMText::cast(member).get())
      mtexts.append(text);
    else
      member->close();
  }
  block->close();
  return true;
}

// Safe to repeat: both pointers become null, and null is what replaceCurrentMatchItem and
// getFillRectValue test to learn that there is no current match.
void CKvFindCmdTextEditor::releaseRange() {
  if (m_start) m_start->release();
  if (m_end) m_end->release();
  m_start = m_end = nullptr;
}

void CKvFindCmdTextEditor::newRange() {
  releaseRange();
  m_start = m_editor->startOfText();
  m_end = m_editor->endOfText();
}

// Replays the records from the start of the text, because replacements shift what follows them.
// findText narrows m_start and m_end to the match, and j counts the occurrences passed. With "a
// a", "a" replaced by "b" in record 0, and n = 1, the first step finds "b" and makes j 1, the
// second finds the remaining "a" with j equal to n and returns true, the range lying on it.
bool CKvFindCmdTextEditor::walkTo(int flags, const OdString& find, int n, const OdArray<struRepInfo>& items,
                                  Walk walk) {
  if (!m_editor) return false;
  newRange();
  int j = 0;
  const int count = static_cast<int>(items.size());
  for (int i = 0; i < count; ++i) {
    const struRepInfo& record = items[static_cast<unsigned>(i)];
    if (record.replaced) {
      const OdString replacement(record.replacement.GetString());
      // An occurrence replaced by nothing cannot be found again.
      if (replacement.isEmpty()) {
        // The count moves on but the range stays, since the next occurrence is to be looked for
        // from the same place.
        ++j;
        continue;
      }
      // Clearing the bit makes a replacement such as "*" match itself and not arbitrary text;
      // flags of 0x13 become 0x03. The hyperlink walk passes the flags unchanged.
      const int replacementFlags = walk == Walk::Hyperlink ? flags : flags & ~kWildcardBit;
      if (m_editor->findText(replacement, replacementFlags, m_start, m_end)) ++j;
    } else if (m_editor->findText(find, flags, m_start, m_end)) {
      if (j == n) return true;
      ++j;
    }
    if (walk == Walk::ReplaceAll && j > count) return false;
    // The next search runs from the end of this match to the end of the text. The old end becomes
    // the new start, so just the old start is released.
    m_start->release();
    m_start = m_end;
    m_end = m_editor->endOfText();
  }
  return false;
}

// On success the range stays set after the return, and replaceCurrentMatchItem works on it.
// Without a match the rectangles stay empty, zoomCenter answers false and the view falls back to
// framing the whole text. Without a highlight the view is left alone, but the range is still set.
void CKvFindCmdTextEditor::findMatchItem(int flags, CString find, CString, int index, OdArray<struRepInfo>& items,
                                         bool) {
  if (!walkTo(flags, OdString(find.GetString()), index, items, Walk::Find)) {
    // Not there: nothing stands as the current match.
    releaseRange();
  }
  if (!m_highlight) return;
  m_highlight->m_rectangles.clear();
  getFillRectValue();
  if (!zoomCenter()) moveHiliStrToViewCenter();
  if (m_view) m_view->updateDisplay();
}

// Rebuilds the caller's list with one unreplaced record per occurrence, in text order; a record's
// position is the index that findMatchItem and the replacements take later. The rectangles pile up
// over the loop, and the view moves for the first occurrence alone.
void CKvFindCmdTextEditor::highlightAllString(int flags, CString find, OdArray<struRepInfo>& items) {
  items.clear();
  if (!m_editor) return;
  newRange();
  if (m_highlight) m_highlight->m_rectangles.clear();
  const OdString text(find.GetString());
  bool first = true;
  while (m_editor->findText(text, flags, m_start, m_end)) {
    if (m_highlight) {
      getFillRectValue();
      if (first) moveHiliStrToViewCenter();
    }
    first = false;
    m_start->release();
    m_start = m_end;
    m_end = m_editor->endOfText();
    items.append(struRepInfo());
  }
  // What is left is the text after the last occurrence, no match: a
  // replacement before the walk to an occurrence must not take it.
  releaseRange();
  if (m_view) m_view->updateDisplay();
}

// Uses its own pair of locations, so counting leaves the current match in m_start and m_end
// undisturbed. Each search starts where the last match ended, so overlapping matches are not
// counted: "aa" occurs once in "aaa".
int CKvFindCmdTextEditor::getCharCounts(int flags, const OdString& text) {
  if (!m_editor) return 0;
  KvDbTextEditorLocation* start = m_editor->startOfText();
  KvDbTextEditorLocation* end = m_editor->endOfText();
  int count = 0;
  while (m_editor->findText(text, flags, start, end)) {
    ++count;
    start->release();
    start = end;
    end = m_editor->endOfText();
  }
  start->release();
  end->release();
  return count;
}

// The new text goes in behind the old match first, and then the old match is selected and deleted.
// This depends on m_end staying in front of the inserted text; if it moved past it, the deletion
// would take the replacement too.
void CKvFindCmdTextEditor::replaceRange(const OdString& replace, bool oneCharacterAtATime) {
  m_editor->select(m_end, m_end);
  m_editor->cursor()->reset();
  if (oneCharacterAtATime) {
    for (int i = 0; i < replace.getLength(); ++i) m_editor->cursor()->insertText(OdString(replace.c_str() + i, 1));
  } else {
    m_editor->cursor()->insertText(replace);
  }
  m_editor->select(m_start, m_end);
  m_editor->deleteSelection();
}

// Needs a range left by findMatchItem, and releases it, so a second call without a new search does
// nothing. The records are not passed in: the caller has to mark the occurrence as replaced, or
// later walks will look for the old text in its place.
void CKvFindCmdTextEditor::replaceCurrentMatchItem(const OdString& replace) {
  if (!m_editor || !m_start || !m_end) return;
  replaceRange(replace, false);
  m_editor->finishEdit();
  getFindCmdSetVaule()->getFindValue(m_editor->mtext());
  releaseRange();
}

// Finds its occurrence itself and does not need a current match. It marks no record and takes no
// snapshot, so by itself it gives a commit nothing to write.
void CKvFindCmdTextEditor::replaceSelPosMatchItemForHyperlink(int flags, CString find, const OdString& replace,
                                                             int index, OdArray<struRepInfo>& items) {
  if (walkTo(flags, OdString(find.GetString()), index, items, Walk::Hyperlink)) {
    replaceRange(replace, false);
    m_editor->finishEdit();
  }
  releaseRange();
}

// Each pass walks from the start again, over the records that earlier passes marked as replaced. A
// record already replaced when the call begins makes walkTo return false for its index and is
// skipped.
void CKvFindCmdTextEditor::replaceAllMatchItems(int flags, const OdString& find, const OdString& replace,
                                                OdArray<struRepInfo>& items) {
  const int count = static_cast<int>(items.size());
  for (int i = 0; i < count && m_editor; ++i) {
    if (!walkTo(flags, find, i, items, Walk::ReplaceAll)) continue;
    // When the search text is the entire text, ignoring case, and the replacement is empty, the
    // deletion is not carried out and the text stays. The record is marked as replaced all the
    // same.
    const bool wholeTextGoes = replace.isEmpty() &&
                               getTextInTxtEditor().CompareNoCase(CString(find.c_str())) == 0;
    if (!wholeTextGoes) replaceRange(replace, true);
    struRepInfo& record = items[static_cast<unsigned>(i)];
    record.replaced = 1;
    record.replacement = CString(replace.c_str());
  }
  releaseRange();
  if (m_editor) {
    m_editor->finishEdit();
    getFindCmdSetVaule()->getFindValue(m_editor->mtext());
  }
}

// The order matters: the drawables leave the view while the editor and its text still exist, since
// the highlight draws from m_editor, and the highlight is deleted by hand because its release()
// does nothing. A null editor is accepted, so this also ends a session whose invoke failed.
OdResult CKvFindCmdTextEditor::closeCommon(OdDbEntity* entity, bool commit, bool showAgain) {
  if (commit && m_editor) {
    FindCmdSetVauleImpl* snapshot = getFindCmdSetVaule();
    // A commit without a snapshot writes nothing, so a text that was merely searched is not
    // rewritten. The flag is cleared first so that the same snapshot is not written twice.
    const bool pending = snapshot->m_pending;
    snapshot->m_pending = false;
    if (pending) snapshot->setFindValue(entity);
  }
  if (showAgain && entity && !m_entityWasHidden) entity->setVisibility(OdDb::kVisible, true);
  m_entityWasHidden = false;
  if (m_editor && m_view) m_view->removeDrawable(m_editor->mtext(), 1);
  if (m_highlight) {
    if (m_view) m_view->removeDrawable(m_highlight, 1);
    delete m_highlight;
    m_highlight = nullptr;
  }
  if (m_editor) m_editor->close();
  m_editor = nullptr;
  m_entity = nullptr;
  releaseRange();
  if (commit && m_view) m_view->updateDisplay();
  return eOk;
}

OdResult CKvFindCmdTextEditor::closeEditor(OdDbDimension* dimension, bool commit) {
  clear();
  return closeCommon(dimension, commit, false);
}

OdResult CKvFindCmdTextEditor::closeEditor(OdDbText* text, bool commit) {
  clear();
  return closeCommon(text, commit, true);
}

OdResult CKvFindCmdTextEditor::closeEditor(OdDbMText* mtext, bool commit) { return closeCommon(mtext, commit, true); }

CString CKvFindCmdTextEditor::getTextInTxtEditor() {
  return m_editor ? CString(m_editor->plainText().c_str()) : CString();
}

// With a field on the text this gives the field's code and not the contents, so the result can
// differ from what getTextInTxtEditor returns for the same text.
CString CKvFindCmdTextEditor::getMTextContentsInTxtEditor() {
  if (!m_editor || !m_editor->mtext()) return CString();
  if (OdDbFieldPtr field = OdDbField::cast(m_editor->mtext()->getField(L"TEXT", OdDb::kForRead)))
    return CString(field->getFieldCode(OdDbField::kEvaluatedText).c_str());
  return CString(m_editor->mtext()->contents().c_str());
}

// ------------------------------------------------------------ the snapshot

FindCmdSetVauleImpl* getFindCmdSetVaule() {
  static FindCmdSetVauleImpl snapshot;
  return &snapshot;
}

// Keeps the text in three forms, as setFindValue picks by entity kind: the field code, the
// contents with their formatting, and a one-line form joined from the exploded pieces.
void FindCmdSetVauleImpl::getFindValue(OdDbMText* mtext) {
  if (!mtext) return;
  if (OdDbFieldPtr field = OdDbField::cast(mtext->getField(L"TEXT", OdDb::kForRead)))
    m_fieldCode = field->getFieldCode(0);
  m_contents = mtext->contents();
  m_plainText.empty();
  OdString pendingCodes;
  OdRxObjectPtrArray pieces;
  mtext->explode(pieces);
  for (unsigned i = 0; i < pieces.size(); ++i) {
    OdDbText* piece = OdDbText::cast(pieces[i]).get();
    if (!piece) continue;
    // The codes are toggles, so one that was switched on in a piece is repeated before the next to
    // switch it off. The pieces "%%Uabc" and "def" give "%%Uabc%%Udef", which underlines abc
    // alone. Codes still waiting after the last piece are dropped, as nothing follows them.
    m_plainText += pendingCodes;
    pendingCodes.empty();
    OdString string = piece->textString();
    string.replace(L"%%%%", L"%%");
    m_plainText += string;
    const OdString original = piece->textString();
    for (const wchar_t* code : {L"%%U", L"%%O", L"%%K"})
      if (original.find(code) >= 0) pendingCodes += code;
  }
  m_pending = true;
}

// For entities without a closeEditor of their own. It has to run before any commit or new invoke,
// since both clear the flag.
bool FindCmdSetVauleImpl::toDo(OdDbEntity* entity) {
  if (!m_pending) return false;
  m_pending = false;
  setFindValue(entity);
  return true;
}

namespace {

// The editor ends its text with a paragraph break; the entity's contents
// do not carry it.
OdString withoutClosingParagraph(const OdString& contents) {
  // Takes off one break at most: "abc\P" becomes "abc", while "abc\P\P" keeps its first break.
  const int length = contents.getLength();
  if (length >= 2 && contents.mid(length - 2) == OdString(L"\\P")) return contents.left(length - 2);
  return contents;
}

// A dimension text whose "<>" stood for the measurement keeps it where the
// edit left the measurement's text as it was shown, so that the dimension
// still follows its geometry ("<> mm" edited to "25.00 cm" becomes "<> cm").
OdString keepingMeasurement(const OdString& given, const OdString& shown, const OdString& edited) {
  const std::wstring before = given.c_str(), picture = shown.c_str(), after = edited.c_str();
  const size_t marker = before.find(L"<>");
  // Without exactly one "<>" there is no single place to restore, so the edited text is taken
  // literally and the dimension stops following its measurement there.
  if (marker == std::wstring::npos || before.find(L"<>", marker + 2) != std::wstring::npos) return edited;
  const std::wstring prefix = before.substr(0, marker), suffix = before.substr(marker + 2);
  // The shown text must be prefix, measurement and suffix, with a measurement that is not empty.
  // Given "R<>" and shown "R25", the prefix is "R" and the measurement "25".
  if (picture.size() <= prefix.size() + suffix.size() || picture.compare(0, prefix.size(), prefix) != 0 ||
      picture.compare(picture.size() - suffix.size(), suffix.size(), suffix) != 0)
    return edited;
  const std::wstring measurement = picture.substr(prefix.size(), picture.size() - prefix.size() - suffix.size());
  // Where it stood, else its only place in the edited text.
  size_t at = after.compare(0, std::min(prefix.size(), after.size()), prefix) == 0 &&
                      after.compare(std::min(prefix.size(), after.size()), measurement.size(), measurement) == 0
                  ? prefix.size()
                  : after.find(measurement);
  // "R<>" shown as "R25" and edited to "Radius 25" is found once, at 7, and becomes "Radius <>".
  // With "R<>" shown as "R5" and edited to "5 x 5", the value is at neither its old place nor a
  // unique one, so the edit stays literal.
  if (at == std::wstring::npos || (at != prefix.size() && after.find(measurement, at + 1) != std::wstring::npos))
    return edited;
  std::wstring kept = after;
  kept.replace(at, measurement.size(), L"<>");
  return OdString(kept.c_str());
}

}  // namespace

// Attributes and definitions are single-line texts by type, so their multiline cases are tested
// before the plain OdDbText branch, which would otherwise catch them. Wrapped texts are fetched,
// filled by a recursive call and set back. An entity with fields keeps its text here and receives
// the field code at the end.
void FindCmdSetVauleImpl::setFindValue(OdDbEntity* entity) {
  if (!entity) return;
  const bool hasFields = entity->hasFields();
  bool singleLine = false;
  if (OdDbMText* mtext = OdDbMText::cast(entity).get()) {
    if (!hasFields) mtext->setContents(withoutClosingParagraph(m_contents));
  } else if (OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(entity).get();
             definition && definition->isMTextAttributeDefinition()) {
    OdDbMTextPtr text = definition->getMTextAttributeDefinition();
    setFindValue(text.get());
    definition->setMTextAttributeDefinition(text.get());
  } else if (OdDbAttribute* attribute = OdDbAttribute::cast(entity).get();
             attribute && attribute->isMTextAttribute()) {
    OdDbMTextPtr text = attribute->getMTextAttribute();
    setFindValue(text.get());
    attribute->setMTextAttribute(text.get());
  } else if (OdDbText* text = OdDbText::cast(entity).get()) {
    singleLine = true;
    if (!hasFields) text->setTextString(m_plainText);
  } else if (OdDbMLeader* leader = OdDbMLeader::cast(entity).get()) {
    if (OdDbMTextPtr text = leader->mtext()) {
      setFindValue(text.get());
      leader->setMText(text.get());
    }
  } else if (OdDbDimension* dimension = OdDbDimension::cast(entity).get()) {
    CKvFindCmdTextEditor walker;
    OdArray<OdDbEntity*> unused;
    OdArray<OdDbMText*> texts;
    walker.getEntitiesInDimension(dimension, unused, texts, false);
    // Read before the loop below overwrites the block's texts: keepingMeasurement needs the text
    // as it was before the edit.
    const OdString shown = texts.isEmpty() ? OdString() : texts[0]->contents();
    for (OdDbMText* text : texts) {
      setFindValue(text);
      text->close();
    }
    // The dimension's own text is a multiline text: it takes the edited
    // contents, whose line breaks and codes the plain text would lose.
    if (!hasFields)
      dimension->setDimensionText(
          keepingMeasurement(dimension->dimensionText(), shown, withoutClosingParagraph(m_contents)));
  }
  if (!hasFields || m_fieldCode.isEmpty()) return;
  OdString code = m_fieldCode;
  if (singleLine) {
    // A one-line text shows no formatting: the code without its codes.
    OdDbMTextPtr reading = OdDbMText::createObject();
    reading->setTextStyle(static_cast<OdDbText*>(entity)->textStyle());
    reading->setContents(code);
    code = reading->text();
  }
  if (OdDbFieldPtr field = OdDbField::cast(entity->getField(L"TEXT", OdDb::kForWrite)))
    field->setFieldCode(code, OdDbField::kTextField | OdDbField::kPreserveFields);
}

void setFieldToOther(const OdDbEntity* source, OdDbEntity* target) {
  if (!source || !target || target->hasFields()) return;
  OdDbFieldPtr field = OdDbField::cast(source->getField(L"TEXT", OdDb::kForRead));
  if (field.isNull()) return;
  KvApDocumentManager* documents = kvDocManagerPtr();
  OdDbDatabase* database =
      documents && documents->curDocument() ? documents->curDocument()->database() : nullptr;
  if (!database) return;
  const OdString code = field->getFieldCode(0);
  // Holds the clones alive until setFieldCode has run, because children stores plain pointers to
  // them.
  std::vector<OdDbFieldPtr> clones;
  OdDbFieldArray children;
  for (int i = 0; i < field->childCount(); ++i) {
    OdDbFieldPtr child = OdDbField::cast(field->childId(i).openObject(OdDb::kForRead));
    OdDbFieldPtr clone = child.isNull() ? OdDbFieldPtr() : OdDbField::cast(child->clone());
    if (clone.isNull()) continue;
    OdDbObjectId cloneId;
    if (database->addOdDbObject(cloneId, clone.get()) != eOk) continue;
    clones.push_back(clone);
    children.push_back(clone.get());
  }
  field.release();
  OdDbFieldPtr copy = OdDbField::createObject();
  copy->setEvaluationOption(63);
  OdDbObjectId copyId;
  bool attached = false;
  if (database->addOdDbObject(copyId, copy.get()) == eOk &&
      copy->setFieldCode(code, OdDbField::kTextField, &children) == eOk) {
    OdDbObjectId fieldId;
    attached = target->setField(L"TEXT", copy.get(), fieldId) == eOk;
  }
  // Both are let go before the erase, which opens the objects by id for write and gives up
  // silently when that fails.
  clones.clear();
  copy.release();
  // A field that found no home goes, its children with it.
  if (!attached) eraseFieldOfDrawing(copyId);
}

// ------------------------------------------------------------ the highlight

namespace {

// Layout to drawing coordinates of the editor's text: the text as if it lay
// unrotated in the XY plane at its location, turned onto its direction and normal.
void layoutToDrawing(const KvDbTextEditor* editor, OdGePoint3d& point) {
  // The text's location is the fixed point: it is moved to the origin, the axes are turned, and it
  // is moved back. With location (10,0,0), direction (0,1,0) and normal (0,0,1), the point
  // (12,0,0) becomes (10,2,0).
  if (!editor || !editor->mtext()) return;
  const OdDbMText* text = editor->mtext();
  const OdGePoint3d location = text->location();
  const OdGeVector3d direction = text->direction(), normal = text->normal();
  OdGeVector3d y = normal.crossProduct(direction);
  if (!y.isZeroLength()) y.normalize();
  OdGeMatrix3d axes;
  axes.setCoordSystem(OdGePoint3d::kOrigin, direction, y, normal);
  const OdGeMatrix3d map = OdGeMatrix3d::translation(location.asVector()) * axes *
                           OdGeMatrix3d::translation(-location.asVector());
  point.transformBy(map);
}

}  // namespace

// Keeps a plain pointer that is read at every redraw, so the editor must outlive the highlight's
// stay in the view.
CBackground::CBackground(KvDbTextEditor* editor) : m_editor(editor) {}

void CBackground::tranPoint(OdGePoint3d& point) const { layoutToDrawing(m_editor, point); }

void CBackground::fillRect(OdGiGeometry& geometry, double x, double y, double z, double width, double height) const {
  OdGePoint3d corners[4] = {{x, y, z}, {x + width, y, z}, {x + width, y - height, z}, {x, y - height, z}};
  for (OdGePoint3d& corner : corners) tranPoint(corner);
  geometry.polygon(4, corners);
}

void CBackground::drawFrame(OdGiViewportDraw* draw, double x, double y, double z, double width,
                            double height) const {
  if (!draw) return;
  // The first corner is repeated as the fifth because a polyline does not close itself.
  OdGePoint3d corners[5] = {
      {x, y, z}, {x, y - height, z}, {x + width, y - height, z}, {x + width, y, z}, {x, y, z}};
  for (OdGePoint3d& corner : corners) tranPoint(corner);
  draw->geometry().polyline(5, corners, nullptr, -1);
}

// Painted from back to front: column backgrounds, frames, then the occurrences, which a later
// background would cover. The rectangles carry no z of their own and take that of the first
// column's box.
void CBackground::subViewportDraw(OdGiViewportDraw* draw) const {
  if (!draw || !m_editor || !m_editor->mtext()) return;
  OdGiSubEntityTraits& traits = draw->subEntityTraits();
  const int columns = m_editor->numColumns();
  KvDbTextEditorBox single, multiple;
  m_editor->columnBoxes(0, single, multiple);
  const double z0 = single.position.z;
  traits.setFillType(kOdGiFillAlways);
  traits.setTrueColor(editorFactory()->backgroundColor());
  if (columns == 1) {
    fillRect(draw->geometry(), single.position.x, single.position.y, single.position.z, single.width, single.height);
  } else {
    for (int i = 0; i < columns; ++i)
      if (m_editor->columnBoxes(i, single, multiple))
        fillRect(draw->geometry(), multiple.position.x, multiple.position.y, multiple.position.z, multiple.width,
                 multiple.height);
  }
  traits.setFillType(kOdGiFillNever);
  traits.setTrueColor(OdCmEntityColor(OdUInt8(150), OdUInt8(125), OdUInt8(103)));
  const double width = m_editor->mtext()->width();
  if ((width < -1e-10 || width > 1e-10) && columns != 1) {
    for (int i = 0; i < columns; ++i)
      if (m_editor->columnBoxes(i, single, multiple))
        drawFrame(draw, multiple.position.x, multiple.position.y, multiple.position.z, multiple.width, multiple.height);
  } else if (m_editor->columnBoxes(0, single, multiple)) {
    drawFrame(draw, single.position.x, single.position.y, single.position.z, single.width, single.height);
  }
  traits.setFillType(kOdGiFillAlways);
  traits.setTrueColor(OdCmEntityColor(OdUInt8(16), OdUInt8(62), OdUInt8(116)));
  // Adding to i and not subtracting from the size keeps the unsigned comparison right for an empty
  // array, where size minus 3 would wrap around.
  for (unsigned i = 0; i + 3 < m_rectangles.size(); i += 4)
    fillRect(draw->geometry(), m_rectangles[i], m_rectangles[i + 1], z0, m_rectangles[i + 2], m_rectangles[i + 3]);
}

// ------------------------------------------------------------ rectangles and view

void CKvFindCmdTextEditor::tranPoint(OdGePoint3d& point) {
  if (m_entity) layoutToDrawing(m_editor, point);
}

void CKvFindCmdTextEditor::getFillRectValue() {
  if (!m_start || !m_end || !m_highlight) return;
  // Walks from the start of the match up to its end and appends four numbers per location, so
  // three locations give twelve. It does not clear the array, which lets highlightAllString
  // collect several matches. m_start is spared from the releases because the range still owns it.
  KvDbTextEditorLocation* at = m_start;
  while (at && !at->isAtOrAfter(m_end)) {
    double left = 0, width = 0, top = 0, height = 0;
    at->characterExtents(left, width);
    at->lineExtents(top, height);
    m_highlight->m_rectangles.append(left);
    m_highlight->m_rectangles.append(top);
    m_highlight->m_rectangles.append(width);
    m_highlight->m_rectangles.append(height);
    KvDbTextEditorLocation* next = at->next();
    if (at != m_start) at->release();
    at = next;
  }
  if (at && at != m_start) at->release();
}

namespace {

// Two opposite corners of a multiline text's box at its z: the upper right, then the lower left.
void boxCorners(const OdDbMText* text, OdGePoint3d& upperRight, OdGePoint3d& lowerLeft) {
  // The location is the attachment point, so the left and top edges are worked out from it first.
  // A middle-centre text at (10,10), 4 wide and 2 high, has left 8 and top 11, giving the corners
  // (12,11) and (8,9). Top left needs no shift and falls to the default.
  const OdGePoint3d at = text->location();
  const double w = text->actualWidth(), h = text->actualHeight();
  double left = at.x, top = at.y;
  switch (text->attachment()) {
    case OdDbMText::kTopCenter: left -= w / 2; break;
    case OdDbMText::kTopRight: left -= w; break;
    case OdDbMText::kMiddleLeft: top += h / 2; break;
    case OdDbMText::kMiddleCenter: left -= w / 2; top += h / 2; break;
    case OdDbMText::kMiddleRight: left -= w; top += h / 2; break;
    case OdDbMText::kBottomLeft: top += h; break;
    case OdDbMText::kBottomCenter: left -= w / 2; top += h; break;
    case OdDbMText::kBottomRight: left -= w; top += h; break;
    default: break;
  }
  upperRight = OdGePoint3d(left + w, top, at.z);
  lowerLeft = OdGePoint3d(left, top - h, at.z);
}

// The extents of a box's corners, from an empty box.
struct Box {
  OdGePoint3d minimum{1e20, 1e20, 1e20};
  OdGePoint3d maximum{-1e20, -1e20, -1e20};
  void add(const OdGePoint3d& p) {
    minimum = OdGePoint3d(std::min(minimum.x, p.x), std::min(minimum.y, p.y), std::min(minimum.z, p.z));
    maximum = OdGePoint3d(std::max(maximum.x, p.x), std::max(maximum.y, p.y), std::max(maximum.z, p.z));
  }
  // False until a first point is added, because the box starts with its minimum above its maximum.
  bool valid() const { return minimum.x <= maximum.x && minimum.y <= maximum.y && minimum.z <= maximum.z; }
};

// The edited text's box in drawing coordinates; the editor's copy is the text shown.
Box textBox(const KvDbTextEditor* editor) {
  Box box;
  OdGePoint3d upperRight, lowerLeft;
  boxCorners(editor->mtext(), upperRight, lowerLeft);
  layoutToDrawing(editor, upperRight);
  layoutToDrawing(editor, lowerLeft);
  box.add(upperRight);
  box.add(lowerLeft);
  return box;
}

}  // namespace

// Frames the whole text, not the match. The factor 0.6 then draws back from the exact fit and
// leaves a margin. A box shrunk to a point is refused, as it gives the view nothing to fit.
void CKvFindCmdTextEditor::moveHiliStrToViewCenter() {
  if (!m_view || !m_entity || !m_editor) return;
  OdGsView* graphics = m_view->gsView();
  if (!graphics) return;
  const Box box = textBox(m_editor);
  if (box.minimum.isEqualTo(box.maximum)) return;
  graphics->zoomExtents(box.minimum, box.maximum);
  graphics->zoom(0.6);
}

// A false result tells findMatchItem to frame the whole text instead, and that also replaces the
// view already changed by zoomExtents when the height test below fails.
bool CKvFindCmdTextEditor::zoomCenter() {
  if (!m_view || !m_entity || !m_editor) return false;
  const Box text = textBox(m_editor);
  KvDbTextEditorBox single, multiple;
  m_editor->columnBoxes(0, single, multiple);
  const double z0 = single.position.z;
  if (!m_highlight || m_highlight->m_rectangles.isEmpty()) return false;
  Box highlighted;
  const OdArray<double>& rects = m_highlight->m_rectangles;
  for (unsigned i = 0; i + 3 < rects.size(); i += 4) {
    highlighted.add(OdGePoint3d(rects[i], rects[i + 1], z0));
    highlighted.add(OdGePoint3d(rects[i] + rects[i + 2], rects[i + 1] - rects[i + 3], z0));
  }
  OdGsView* graphics = m_view->gsView();
  if (!highlighted.valid() || !graphics) return false;
  graphics->zoomExtents(text.minimum, text.maximum);
  // Applied right to left, from world to user coordinates and then to pixels. It must be built
  // after zoomExtents, since the pixel height is measured in the view that the next zoom enlarges:
  // a highlight 9 pixels high gets the factor 5.
  const OdGeMatrix3d toPixels = jwtfUcs2Pixel(graphics) * jwtfWcs2Ucs();
  const OdGePoint3d low = toPixels * highlighted.minimum, high = toPixels * highlighted.maximum;
  const double d = high.y - low.y;
  if (std::fabs(d) <= 1e-10) return false;
  // The highlight becomes 45 pixels high, its centre the middle of the view.
  graphics->zoom(45.0 / std::fabs(d));
  const OdGePoint3d centre((highlighted.minimum.x + highlighted.maximum.x) / 2,
                           (highlighted.minimum.y + highlighted.maximum.y) / 2,
                           (highlighted.minimum.z + highlighted.maximum.z) / 2);
  const OdGeMatrix3d viewing = graphics->viewingMatrix();
  const OdGePoint3d t = viewing * graphics->target(), q = viewing * centre;
  // Depth is left out, so the camera moves just sideways and up or down. The shift is the viewing
  // matrix applied to the offsets and the inverse below takes it off again: with t at (2,3) and q
  // at (7,1) in view coordinates, dolly receives (5,-2,0).
  const OdGeVector3d shift = viewing.getCsXAxis() * (q.x - t.x) + viewing.getCsYAxis() * (q.y - t.y);
  graphics->dolly(viewing.inverse() * shift);
  return true;
}
