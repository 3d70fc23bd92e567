/*
 * Keeps one table of result codes and turns it into the enum that the library's calls return, such
 * as the point cloud readers. Each row carries a name, a number and a description, and a macro
 * passed in as X decides what becomes of the three. The enum takes the name and number from each
 * row, and the description stays available to any other expansion of the same table.
 * OdResultToString goes the other way, from a code to its text, and also accepts numbers that have
 * no row. The table has to be defined before the enum, which expands it on the spot.
 */
#pragma once
// Result codes of the drawing library. The numbers are the library's own
// (callers compare and store them as plain integers: 3 invalid input,
// 16 null object id, 46 not that kind of class, 509 device preparation
// failed, ...), so a code keeps its number once it is listed here.
#include <drawing/OdTypes.h>

class OdString;

// X(name, number, description)
#define OD_RESULT_CODES(X)                                                      \
  X(eOk, 0, "No error")                                                          \
  X(eNotImplementedYet, 1, "Not implemented yet")                                \
  X(eNotApplicable, 2, "Not applicable")                                         \
  X(eInvalidInput, 3, "Invalid input")                                           \
  X(eAmbiguousInput, 4, "Ambiguous input")                                       \
  X(eAmbiguousOutput, 5, "Ambiguous output")                                     \
  X(eOutOfMemory, 6, "Out of memory")                                            \
  X(eBufferTooSmall, 7, "Buffer too small")                                      \
  X(eInvalidOpenState, 8, "Invalid open state")                                  \
  X(eEntityInInactiveLayout, 9, "Entity in inactive layout")                     \
  X(eHandleExists, 10, "Handle exists")                                          \
  X(eNullHandle, 11, "Null handle")                                              \
  X(eBrokenHandle, 12, "Broken handle")                                          \
  X(eUnknownHandle, 13, "Unknown handle")                                        \
  X(eHandleInUse, 14, "Handle in use")                                           \
  X(eNullObjectPointer, 15, "Null object pointer")                               \
  X(eNullObjectId, 16, "Null object id")                                         \
  X(eNullBlockName, 17, "Null block name")                                       \
  X(eContainerNotEmpty, 18, "Container not empty")                               \
  X(eNullEntityPointer, 19, "Null entity pointer")                               \
  X(eNullIterator, 20, "Null iterator")                                          \
  X(eIllegalEntityType, 21, "Illegal entity type")                               \
  X(eKeyNotFound, 22, "Key not found")                                           \
  X(eDuplicateKey, 23, "Duplicate key")                                          \
  X(eInvalidIndex, 24, "Invalid index")                                          \
  X(eDuplicateIndex, 25, "Duplicate index")                                      \
  X(eAlreadyInDb, 26, "Already in database")                                     \
  X(eOutOfDisk, 27, "Out of disk")                                               \
  X(eDeletedEntry, 28, "Deleted entry")                                          \
  X(eNegativeValueNotAllowed, 29, "Negative value not allowed")                  \
  X(eInvalidExtents, 30, "Invalid extents")                                      \
  X(eInvalidAdsName, 31, "Invalid entity name")                                  \
  X(eInvalidSymbolTableName, 32, "Invalid symbol table name")                    \
  X(eInvalidKey, 33, "Invalid key")                                              \
  X(eWrongObjectType, 34, "Wrong object type")                                   \
  X(eWrongDatabase, 35, "Wrong database")                                        \
  X(eObjectToBeDeleted, 36, "Object to be deleted")                              \
  X(eInvalidDwgVersion, 37, "Invalid drawing version")                           \
  X(eAnonymousEntry, 38, "Anonymous entry")                                      \
  X(eIllegalReplacement, 39, "Illegal replacement")                              \
  X(eEndOfObject, 40, "End of object")                                           \
  X(eEndOfFile, 41, "End of file")                                               \
  X(eIsReading, 42, "Is reading")                                                \
  X(eIsWriting, 43, "Is writing")                                                \
  X(eNotOpenForRead, 44, "Not opened for read")                                  \
  X(eNotOpenForWrite, 45, "Not opened for write")                                \
  X(eNotThatKindOfClass, 46, "Not that kind of class")                           \
  X(eInvalidBlockName, 47, "Invalid block name")                                 \
  X(eMissingDxfField, 48, "Missing DXF field")                                   \
  X(eDuplicateDxfField, 49, "Duplicate DXF field")                               \
  X(eInvalidDxfCode, 50, "Invalid DXF code")                                     \
  X(eInvalidResBuf, 51, "Invalid result buffer")                                 \
  X(eBadDxfSequence, 52, "Bad DXF sequence")                                     \
  X(eFilerError, 53, "Filer error")                                              \
  X(eVertexAfterFace, 54, "Vertex after face")                                   \
  X(eInvalidFaceVertexIndex, 55, "Invalid face vertex index")                    \
  X(eInvalidMeshVertexIndex, 56, "Invalid mesh vertex index")                    \
  X(eOtherObjectsBusy, 57, "Other objects busy")                                 \
  X(eMustFirstAddBlockToDb, 58, "Must first add block to database")              \
  X(eCannotNestBlockDefs, 59, "Cannot nest block definitions")                   \
  X(eDwgRecoveredOK, 60, "Drawing recovered")                                    \
  X(eDwgNotRecoverable, 61, "Drawing not recoverable")                           \
  X(eDxfPartiallyRead, 62, "DXF partially read")                                 \
  X(eDxfReadAborted, 63, "DXF read aborted")                                     \
  X(eDxbPartiallyRead, 64, "DXB partially read")                                 \
  X(eDwgCRCDoesNotMatch, 65, "Drawing CRC does not match")                       \
  X(eDwgSentinelDoesNotMatch, 66, "Drawing sentinel does not match")             \
  X(eDwgObjectImproperlyRead, 67, "Drawing object improperly read")              \
  X(eNoInputFiler, 68, "No input filer")                                         \
  X(eDwgNeedsAFullSave, 69, "Drawing needs a full save")                         \
  X(eDxbReadAborted, 70, "DXB read aborted")                                     \
  X(eFileLocked, 71, "File is locked")                                           \
  X(eFileAccessErr, 72, "File access error")                                     \
  X(eFileSystemErr, 73, "File system error")                                     \
  X(eFileInternalErr, 74, "File internal error")                                 \
  X(eFileTooManyOpen, 75, "Too many open files")                                 \
  X(eFileNotFound, 76, "File not found")                                         \
  X(eCantOpenFile, 77, "Cannot open file")                                       \
  X(eWasErased, 78, "Object was erased")                                         \
  X(ePermanentlyErased, 79, "Object permanently erased")                         \
  X(eWasOpenForRead, 80, "Object was open for read")                             \
  X(eWasOpenForWrite, 81, "Object was open for write")                           \
  X(eWasOpenForUndo, 82, "Object was open for undo")                             \
  X(eWasNotifying, 83, "Object was notifying")                                   \
  X(eWasOpenForNotify, 84, "Object was open for notify")                         \
  X(eOnLockedLayer, 85, "On locked layer")                                       \
  X(eMustOpenThruOwner, 86, "Must open through owner")                           \
  X(eSubentitiesStillOpen, 87, "Subentities still open")                         \
  X(eAtMaxReaders, 88, "At maximum readers")                                     \
  X(eIsWriteProtected, 89, "Is write protected")                                 \
  X(eIsXRefObject, 90, "Is an external reference object")                        \
  X(eNotAnEntity, 91, "Not an entity")                                           \
  X(eHadMultipleReaders, 92, "Had multiple readers")                             \
  X(eDuplicateRecordName, 93, "Duplicate record name")                           \
  X(eXRefDependent, 94, "External reference dependent")                          \
  X(eSelfReference, 95, "Self reference")                                        \
  X(eMissingSymbolTable, 96, "Missing symbol table")                             \
  X(eMissingSymbolTableRec, 97, "Missing symbol table record")                   \
  X(eWasNotOpenForWrite, 98, "Was not open for write")                           \
  X(eCloseWasNotifying, 99, "Close was notifying")                               \
  X(eCloseModifyAborted, 100, "Close modify aborted")                            \
  X(eClosePartialFailure, 101, "Close partial failure")                          \
  X(eCloseFailObjectDamaged, 102, "Close failed, object damaged")                \
  X(eCannotBeErasedByCaller, 103, "Cannot be erased by caller")                  \
  X(eCannotBeResurrected, 104, "Cannot be resurrected")                          \
  X(eWasNotErased, 105, "Was not erased")                                        \
  X(eInsertAfter, 106, "Insert after")                                           \
  X(eFixedAllErrors, 107, "Fixed all errors")                                    \
  X(eLeftErrorsUnfixed, 108, "Left errors unfixed")                              \
  X(eUnrecoverableErrors, 109, "Unrecoverable errors")                           \
  X(eXdataSizeExceeded, 110, "Extended data size exceeded")                      \
  X(eRegappIdNotFound, 111, "Registered application not found")                  \
  X(eRepeatEntity, 112, "Repeat entity")                                         \
  X(eRecordNotInTable, 113, "Record not in table")                               \
  X(eIteratorDone, 114, "Iterator done")                                         \
  X(eNotInBlock, 115, "Not in block")                                            \
  X(eOwnerNotInDatabase, 116, "Owner not in database")                           \
  X(eOwnerNotOpenForRead, 117, "Owner not open for read")                        \
  X(eOwnerNotOpenForWrite, 118, "Owner not open for write")                      \
  X(eExplodeBeforeTransform, 119, "Explode before transform")                    \
  X(eCannotScaleNonUniformly, 120, "Cannot scale non-uniformly")                 \
  X(eNotInDatabase, 121, "Not in database")                                      \
  X(eNotCurrentDatabase, 122, "Not current database")                            \
  X(eIsAnEntity, 123, "Is an entity")                                            \
  X(eNoDatabase, 124, "No database")                                             \
  X(eCannotChangeActiveViewport, 125, "Cannot change active viewport")           \
  X(eNotInPaperspace, 126, "Not in paper space")                                 \
  X(eCommandWasInProgress, 127, "Command was in progress")                       \
  X(eInvalidOwnerObject, 128, "Invalid owner object")                            \
  X(eExtendedError, 129, "Extended error")                                       \
  X(eNoActiveTransactions, 130, "No active transactions")                        \
  X(eNotTopTransaction, 131, "Not the top transaction")                          \
  X(eGeneralModelingFailure, 150, "General modeling failure")                    \
  X(eOutOfRange, 151, "Out of range")                                            \
  X(eNonCoplanarGeometry, 152, "Non-coplanar geometry")                          \
  X(eDegenerateGeometry, 153, "Degenerate geometry")                             \
  X(eInvalidAxis, 154, "Invalid axis")                                           \
  X(ePointNotOnEntity, 155, "Point not on entity")                               \
  X(eSingularPoint, 156, "Singular point")                                       \
  X(eInvalidOffset, 157, "Invalid offset")                                       \
  X(eNonPlanarEntity, 158, "Non-planar entity")                                  \
  X(eCannotExplodeEntity, 159, "Cannot explode entity")                          \
  X(eStringTooLong, 160, "String too long")                                      \
  X(eInvalidSymTableFlag, 161, "Invalid symbol table flag")                      \
  X(eUndefinedLineType, 162, "Undefined linetype")                               \
  X(eInvalidTextStyle, 163, "Invalid text style")                                \
  X(eInvalidDimStyle, 164, "Invalid dimension style")                            \
  X(eInvalidLayer, 165, "Invalid layer")                                         \
  X(eUserBreak, 166, "User break")                                               \
  X(eBadLayerName, 167, "Bad layer name")                                        \
  X(eNotInitializedYet, 374, "Not initialized yet")                              \
  X(eLockViolation, 400, "Lock violation")                                       \
  X(eNoCurrentConfig, 503, "No current plot device")                             \
  X(eNullPtr, 506, "Null pointer")                                               \
  X(eGraphicsNotGenerated, 508, "Graphics not generated")                        \
  X(eDeviceSetupFailed, 509, "Plot device setup failed")                         \
  X(ePlotCancelled, 516, "Plot cancelled")                                       \
  X(ePlotAlreadyStarted, 518, "Plot already started")                            \
  X(eInvalidPlotInfo, 520, "Invalid plot info")                                  \
  X(eNoIntersections, 551, "No intersections")

// The enum is unscoped, so the names land in the global namespace and a code converts to int
// without a cast; a second global eOk in the same translation unit would clash. Going from int to
// OdResult needs a cast. The fixed int base makes that cast well defined for every int, listed or
// not: static_cast<OdResult>(140) is a valid value with no enumerator, since the rows go from 131
// to 150, and a switch over codes therefore needs a default. Success is zero, so "if (result)" is
// true on failure: eCantOpenFile, 77, tests true and eOk tests false.
enum OdResult : int {
// Turns one row into one enumerator: X(eInvalidInput, 3, "Invalid input") becomes "eInvalidInput =
// 3,". The text parameter is accepted but not used, because a macro passed as X must take all
// three arguments of a row. The comma belongs to the expansion, as the rows have no separators of
// their own; the one left after the last row is allowed in an enumerator list. The directive may
// stand inside the braces because preprocessing is over before the enum is parsed. The helper is
// undefined right after its single use, so its name does not reach files that include this header.
#define ODA_RESULT_ENUMERATOR(name, number, text) name = number,
  // Expands to the whole enumerator list. Every number is written out, so the order of rows and
  // the gaps between them, such as 167 to 374, do not affect any value, and a row can be inserted
  // without shifting its neighbours. A repeated name stops the compile, but a repeated number does
  // not: both names would then silently mean the same code, so check that a new number is free. In
  // the table each row except the last must end in a backslash with the next row directly below; a
  // "//" comment in a row would swallow all the rows after it, because lines are joined before
  // comments are removed.
  OD_RESULT_CODES(ODA_RESULT_ENUMERATOR)
#undef ODA_RESULT_ENUMERATOR
};

// The library's text for a code; a number not listed reads "Error <n>".
OdString OdResultToString(OdResult code);
