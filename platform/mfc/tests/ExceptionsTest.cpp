/*
 * Checks how exceptions report themselves and who frees them: the messages they format, the causes
 * derived from Windows error codes, and the deletion rules of the catch macros. Most checks go
 * through one helper that turns a message into a string or a marker for "no message". The macro
 * test uses an exception that counts its own destructions, so that ownership can be read as a
 * number.
 */
#include <mfc/Exceptions.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The size passed on includes room for the terminator, so a size of 6 yields five characters. The
// '#' filling makes a missing terminator visible in the result.
std::wstring messageOf(const CException& e, UINT size = 256) {
  std::wstring buffer(size, L'#');
  if (!e.GetErrorMessage(buffer.data(), size)) return L"<none>";
  return buffer.c_str();
}

TEST(ExceptionsTest, MfcsStaticExceptionsSurviveDelete) {
  for (auto thrower : {&AfxThrowInvalidArgException, &AfxThrowMemoryException, &AfxThrowResourceException}) {
    CException* caught = nullptr;
    try {
      thrower();
    } catch (CException* e) {
      caught = e;
    }
    ASSERT_NE(caught, nullptr);
    // The flag is what turns Delete into a no-op, so the object can still be asked for its message
    // afterwards.
    EXPECT_FALSE(caught->m_bAutoDelete);
    caught->Delete();  // a no-op on these; ASan would report a bad free
    EXPECT_NE(messageOf(*caught), L"<none>");
  }
}

TEST(ExceptionsTest, MessagesAreCutToTheBuffer) {
  CInvalidArgException invalidArg(FALSE);
  EXPECT_EQ(messageOf(invalidArg), L"Encountered an improper argument.");
  EXPECT_EQ(messageOf(invalidArg, 6), L"Encou");
  // With size 0 there is no room even for a terminator, so nothing may be written.
  wchar_t untouched = L'#';
  EXPECT_FALSE(invalidArg.GetErrorMessage(&untouched, 0));
  EXPECT_EQ(untouched, L'#');
  EXPECT_EQ(messageOf(CException(FALSE)), L"<none>");
}

TEST(ExceptionsTest, FileExceptionsNameTheFileAndTheCause) {
  try {
    CFileException::ThrowOsError(ERROR_FILE_NOT_FOUND, L"C:\\data\\a.dwg");
  } catch (CFileException* e) {
    EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e->m_lOsError, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(messageOf(*e), L"C:\\data\\a.dwg was not found.");
    e->Delete();
  }
  EXPECT_EQ(messageOf(CFileException(CFileException::accessDenied)), L"Access to an unnamed file was denied.");
  EXPECT_EQ(CFileException::OsErrorToException(ERROR_INVALID_PARAMETER), CFileException::genericException);
}

// Counts its own destruction, to see who deletes it.
class CCountedException : public CException {
 public:
  // Keeps a reference, so the counter must outlive the exception.
  explicit CCountedException(int& deletions) : m_deletions(deletions) {}
  ~CCountedException() override { ++m_deletions; }

 private:
  int& m_deletions;
};

TEST(ExceptionsTest, CatchMacrosDeleteTheExceptionUnlessPassedOn) {
  int deletions = 0;
  bool handled = false;
  TRY { THROW(new CCountedException(deletions)); }
  CATCH(CException, e) {
    handled = e->IsKindOf(RUNTIME_CLASS(CException));
  }
  END_CATCH
  EXPECT_TRUE(handled);
  EXPECT_EQ(deletions, 1);

  CException* passedOn = nullptr;
  try {
    TRY { THROW(new CCountedException(deletions)); }
    CATCH(CException, e) { THROW_LAST(); }
    END_CATCH
  } catch (CException* e) {
    passedOn = e;
  }
  ASSERT_NE(passedOn, nullptr);
  // Still 1 from the first half: THROW_LAST hands the exception on undeleted, which leaves the
  // outer handler to delete it and bring the count to 2.
  EXPECT_EQ(deletions, 1);
  passedOn->Delete();
  EXPECT_EQ(deletions, 2);
}

}  // namespace
