/*
 * Checks run-time class information on a small family of classes: one base that is only dynamic
 * and two derived classes that can also be created. The macros give each class a record that links
 * to its base's record, and kind checks follow these links. Lookup by name works differently: it
 * needs a registration, which lasts as long as the registering object.
 */
#include <mfc/Object.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};

class CCircle : public CShape {
  DECLARE_DYNCREATE(CCircle)

 public:
  int radius = 5;
};

class CSquare : public CShape {
  DECLARE_DYNCREATE(CSquare)
};

// The second argument must be the direct base, as it becomes the link that IsKindOf follows
// upwards.
IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircle, CShape)
IMPLEMENT_DYNCREATE(CSquare, CShape)

TEST(ObjectTest, RuntimeClassesFollowTheBaseChain) {
  CCircle circle;
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CSquare)));

  const CObject& object = circle;
  // Asked through a base reference, the object still answers with the record of its actual class.
  EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
  EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "CCircle");
  EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_nObjectSize, static_cast<int>(sizeof(CCircle)));
  EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_pBaseClass, RUNTIME_CLASS(CShape));
  EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));
  EXPECT_FALSE(circle.IsSerializable());
}

TEST(ObjectTest, OnlyDynCreateClassesCanBeCreated) {
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
  // The value 5 shows that the object was really constructed, not just allocated.
  EXPECT_EQ(static_cast<CCircle*>(made.get())->radius, 5);
  // CShape is declared without creation support, so its record yields null and no object.
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
}

TEST(ObjectTest, RegisteredClassesAreFoundByNameUntilTheirRecordGoes) {
  EXPECT_EQ(CRuntimeClass::FromName("CSquare"), nullptr);  // known by name only once registered
  {
    // Holds the registration for this scope; when it is destroyed, the name is no longer found.
    AFX_CLASSINIT registration(RUNTIME_CLASS(CSquare));
    AfxClassInit(RUNTIME_CLASS(CSquare));  // a second registration changes nothing
    EXPECT_EQ(CRuntimeClass::FromName("CSquare"), RUNTIME_CLASS(CSquare));
    EXPECT_EQ(CRuntimeClass::FromName(L"CSquare"), RUNTIME_CLASS(CSquare));
    // Names are matched with case.
    EXPECT_EQ(CRuntimeClass::FromName("csquare"), nullptr);
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject(L"CSquare"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSquare)));
  }
  // An unloaded module's registrations go with it.
  EXPECT_EQ(CRuntimeClass::FromName("CSquare"), nullptr);
  // An unknown name gives null from creation as well.
  EXPECT_EQ(CRuntimeClass::CreateObject("CSquare"), nullptr);
}

}  // namespace
