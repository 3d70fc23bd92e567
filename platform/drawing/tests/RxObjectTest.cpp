/*
 * These tests cover the run-time class system: counted objects, checked casts, the class
 * dictionary, extensions attached to classes, and the relinking of parents. A small tree of shapes
 * and a Namer protocol are registered before each test and removed after it, parents first on the
 * way in and last on the way out. A shared count of live shapes must be back at zero at the end,
 * so a lost reference in a test shows up. Tests that register further classes or attach extensions
 * take them away themselves.
 */
#include <drawing/OdAlloc.h>
#include <drawing/RxDictionary.h>
#include <drawing/RxObject.h>

#include <gtest/gtest.h>

namespace {

// A small class tree: Shape (abstract) <- Square, Shape <- Circle.
class Shape : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(Shape);
  // Constructions minus destructions over the whole tree, as each subclass runs the Shape
  // constructor and destructor.
  static int liveCount;
  Shape() { ++liveCount; }
  ~Shape() override { --liveCount; }
  double size = 0.0;
};
typedef OdSmartPtr<Shape> ShapePtr;

class Square : public Shape {
 public:
  ODRX_DECLARE_MEMBERS(Square);
  // Casting to Shape and not to Square accepts a source of any shape class. clone() depends on
  // this override: Circle has none, and cloning a circle throws.
  void copyFrom(const OdRxObject* source) override { size = Shape::cast(source)->size; }
};
typedef OdSmartPtr<Square> SquarePtr;

class Circle : public Shape {
 public:
  ODRX_DECLARE_MEMBERS(Circle);
};
typedef OdSmartPtr<Circle> CirclePtr;

// A class whose constructor wrongly makes circles.
class Oval : public Shape {
 public:
  ODRX_DECLARE_MEMBERS(Oval);
};

// A protocol: what a shape's name is.
class Namer : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(Namer);
  virtual OdString nameOf(const Shape* shape) const = 0;
};
typedef OdSmartPtr<Namer> NamerPtr;

// Declares no class members of its own, so its objects answer with Namer's run-time class.
class FixedNamer : public Namer {
 public:
  explicit FixedNamer(const OdChar* name) : m_name(name) {}
  OdString nameOf(const Shape*) const override { return m_name; }

 private:
  OdString m_name;
};

int Shape::liveCount = 0;
// Without a constructor function the class is registered, but creating an object from it gives
// null. Shape and Namer are defined this way.
ODRX_NO_CONS_DEFINE_MEMBERS(Shape, OdRxObject)
ODRX_CONS_DEFINE_MEMBERS(Square, Shape, RXIMPL_CONSTR)
ODRX_DEFINE_MEMBERS(Circle, Shape, RXIMPL_CONSTR, 27, 1, 0, L"CIRCLE", L"TestApp")
ODRX_NO_CONS_DEFINE_MEMBERS(Namer, OdRxObject)
#define MAKE_CIRCLE(ClassName) Circle::createObject()
ODRX_CONS_DEFINE_MEMBERS(Oval, Shape, MAKE_CIRCLE)

NamerPtr newNamer(const OdChar* name) {
  NamerPtr namer;
  // A new object already carries one reference, and attach() takes that one over. Adding another
  // would leave the namer alive for good.
  namer.attach(new OdRxObjectImpl<FixedNamer>(name));
  return namer;
}

class RxObjectTest : public ::testing::Test {
 protected:
  // A class is linked to its parent's class object when it is registered, so Shape must come
  // before Square and Circle.
  void SetUp() override {
    Shape::rxInit();
    Square::rxInit();
    Circle::rxInit();
    Namer::rxInit();
  }
  void TearDown() override {
    Namer::rxUninit();
    Circle::rxUninit();
    Square::rxUninit();
    Shape::rxUninit();
    // Checked after each test: a shape still alive here means that some reference was not given
    // back.
    EXPECT_EQ(Shape::liveCount, 0);
  }
};

TEST_F(RxObjectTest, ObjectsDieWithTheirLastReference) {
  SquarePtr square = Square::createObject();
  EXPECT_EQ(square->numRefs(), 1);
  {
    ShapePtr shape = square;
    OdRxObjectPtr object = shape;
    // All three pointers, whatever their type, share the one count kept in the object.
    EXPECT_EQ(square->numRefs(), 3);
  }
  EXPECT_EQ(square->numRefs(), 1);
  // detach() empties the pointer without releasing, so the object lives on with a count of 1 that
  // the raw pointer now stands for.
  Square* raw = square.detach();
  EXPECT_TRUE(square.isNull());
  EXPECT_EQ(Shape::liveCount, 1);
  square.attach(raw);  // takes the reference back without adding one
  EXPECT_EQ(raw->numRefs(), 1);
  square.release();
  EXPECT_EQ(Shape::liveCount, 0);
}

TEST_F(RxObjectTest, ObjectsLiveOnTheLibraryHeap) {
  // Compared as a difference, because other blocks may be allocated already.
  long before = odrxAllocCount();
  SquarePtr square = Square::createObject();
  EXPECT_EQ(odrxAllocCount(), before + 1);
  square.release();
  EXPECT_EQ(odrxAllocCount(), before);
}

TEST_F(RxObjectTest, AssigningAnotherClassThrows) {
  OdRxObjectPtr object = Circle::createObject();
  // Converting to a class the object is not of throws, where cast() would give null.
  EXPECT_THROW({ SquarePtr square = object; }, OdError_NotThatKindOfClass);
  try {
    SquarePtr square(object.get());
    FAIL();
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotThatKindOfClass);
    // find() gives -1 when the text is absent, so this requires the message to name the object's
    // real class.
    EXPECT_NE(error.description().find(L"Circle"), -1);
  }
  ShapePtr shape = object;  // a Circle is a Shape
  EXPECT_EQ(shape.get(), object.get());
  // Just object and shape hold the circle: the two failed conversions above left no reference
  // behind.
  EXPECT_EQ(object->numRefs(), 2);
}

TEST_F(RxObjectTest, CastGivesNullForAnotherClass) {
  OdRxObjectPtr circle = Circle::createObject();
  EXPECT_TRUE(Square::cast(circle).isNull());
  EXPECT_TRUE(Square::cast(nullptr).isNull());
  EXPECT_EQ(Circle::cast(circle).get(), circle.get());
  EXPECT_EQ(circle->numRefs(), 1);  // the casts' references are gone again
  SquarePtr none;
  // Going through an empty smart pointer throws instead of touching memory at null.
  EXPECT_THROW(none->size = 1.0, OdError);
}

TEST_F(RxObjectTest, ClassesKnowTheirTree) {
  SquarePtr square = Square::createObject();
  EXPECT_EQ(square->isA(), Square::desc());
  EXPECT_TRUE(square->isKindOf(Shape::desc()));
  EXPECT_TRUE(square->isKindOf(OdRxObject::desc()));
  EXPECT_FALSE(square->isKindOf(Circle::desc()));
  EXPECT_EQ(Square::desc()->myParent(), Shape::desc());
  EXPECT_EQ(Shape::desc()->myParent(), OdRxObject::desc());
  EXPECT_EQ(Square::desc()->name(), L"Square");

  int maintenance = 0;
  // The version numbers, the DXF name and the application name are those given in Circle's
  // ODRX_DEFINE_MEMBERS line.
  EXPECT_EQ(Circle::desc()->getClassVersion(&maintenance), 27);
  EXPECT_EQ(maintenance, 1);
  EXPECT_EQ(Circle::desc()->dxfName(), L"CIRCLE");
  EXPECT_EQ(Circle::desc()->appName(), L"TestApp");
}

TEST_F(RxObjectTest, RegistrationGoesThroughTheClassDictionary) {
  OdRxDictionaryPtr classes = odrxClassDictionary();
  EXPECT_EQ(classes->getAt(L"Square").get(), Square::desc());
  EXPECT_TRUE(classes->has(L"OdRxObject"));
  EXPECT_TRUE(classes->has(L"OdRxDictionary"));

  // A second class of a registered name is refused, and the first one stays in the dictionary.
  EXPECT_THROW(newOdRxClass(L"Square", Shape::desc()), OdError);
  Square::rxUninit();
  EXPECT_FALSE(classes->has(L"Square"));
  // Removal also clears desc(), so createObject() has no class to ask and reports that instead of
  // returning null.
  EXPECT_EQ(Square::desc(), nullptr);
  try {
    Square::createObject();
    FAIL();
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotInitializedYet);
  }
  // Registers the class again so that TearDown finds it as SetUp left it.
  Square::rxInit();
  EXPECT_TRUE(classes->has(L"Square"));
}

TEST_F(RxObjectTest, AbstractClassesCreateNothing) {
  EXPECT_TRUE(Shape::desc()->create().isNull());
  EXPECT_TRUE(Shape::createObject().isNull());
}

TEST_F(RxObjectTest, AConstructorOfAnotherClassThrowsOnCreate) {
  Oval::rxInit();
  // create() returns a plain object pointer, so the circle passes here. createObject() must turn
  // it into an Oval pointer, and that conversion throws.
  EXPECT_FALSE(Oval::desc()->create().isNull());
  EXPECT_THROW(Oval::createObject(), OdError_NotThatKindOfClass);
  // Must come before TearDown removes Shape, the parent of Oval.
  Oval::rxUninit();
}

TEST_F(RxObjectTest, CloneCopiesThroughTheClass) {
  SquarePtr square = Square::createObject();
  square->size = 4.0;
  SquarePtr copy = square->clone();
  ASSERT_FALSE(copy.isNull());
  EXPECT_NE(copy.get(), square.get());
  EXPECT_EQ(copy->size, 4.0);
  EXPECT_THROW(Circle::createObject()->clone(), OdError);  // Circle cannot copy
}

TEST_F(RxObjectTest, AttachingAnExtensionReplacesTheOldOne) {
  NamerPtr first = newNamer(L"first");
  NamerPtr second = newNamer(L"second");
  // addX() returns the extension it displaced: null the first time, the first namer when the
  // second takes its place.
  EXPECT_TRUE(Shape::desc()->addX(Namer::desc(), first).isNull());
  OdRxObjectPtr replaced = Shape::desc()->addX(Namer::desc(), second);
  EXPECT_EQ(replaced.get(), first.get());
  EXPECT_EQ(Shape::desc()->getX(Namer::desc()).get(), second.get());
  Shape::desc()->delX(Namer::desc());
}

TEST_F(RxObjectTest, DetachingAnExtensionLeavesNothing) {
  NamerPtr namer = newNamer(L"n");
  Square::desc()->addX(Namer::desc(), namer);
  // One reference is the test's, the other the class's. delX() hands the class's back in a
  // temporary, which is gone by the time the count is read as 1.
  EXPECT_EQ(namer->numRefs(), 2);
  EXPECT_EQ(Square::desc()->delX(Namer::desc()).get(), namer.get());
  EXPECT_TRUE(Square::desc()->getX(Namer::desc()).isNull());
  EXPECT_TRUE(Square::desc()->delX(Namer::desc()).isNull());
  EXPECT_EQ(namer->numRefs(), 1);
  SquarePtr square = Square::createObject();
  // With no namer on Square or its parents, the cast gives null.
  EXPECT_TRUE(Namer::cast(square).isNull());
}

TEST_F(RxObjectTest, ExtensionLookupWalksUpToTheParents) {
  NamerPtr shapeNamer = newNamer(L"shape");
  NamerPtr circleNamer = newNamer(L"circle");
  Shape::desc()->addX(Namer::desc(), shapeNamer);
  Circle::desc()->addX(Namer::desc(), circleNamer);

  SquarePtr square = Square::createObject();
  CirclePtr circle = Circle::createObject();
  // Square has no namer of its own, so the search climbs to Shape; Circle's own namer is found
  // before Shape's.
  EXPECT_EQ(Namer::cast(square)->nameOf(square), L"shape");
  EXPECT_EQ(Namer::cast(circle)->nameOf(circle), L"circle");
  // x() returns a raw pointer whose reference already belongs to the caller, so the smart pointer
  // must attach it and not add another.
  NamerPtr viaX(square->x(Namer::desc()), kOdRxObjAttach);
  EXPECT_EQ(viaX.get(), shapeNamer.get());
  NamerPtr viaConversion = circle;  // a smart pointer asks queryX too
  EXPECT_EQ(viaConversion.get(), circleNamer.get());

  Circle::desc()->delX(Namer::desc());
  // With Circle's own namer gone, the one on Shape is no longer hidden.
  EXPECT_EQ(Namer::cast(circle)->nameOf(circle), L"shape");
  Shape::desc()->delX(Namer::desc());
  // When nothing is found x() throws, whereas cast() returns null.
  EXPECT_THROW(square->x(Namer::desc()), OdError_NotThatKindOfClass);
}

TEST_F(RxObjectTest, TheHierarchyIsRelinkedByParentName) {
  OdRxClass* child = newOdRxClass(L"ChildOfShape", Shape::desc());
  Shape::rxUninit();
  Shape::rxInit();  // a new class object of the same name
  // The child still points at the class object that was removed; registering Shape again does not
  // repair links until the next build.
  EXPECT_NE(child->myParent(), Shape::desc());
  odrxBuildClassHierarchy();
  EXPECT_EQ(child->myParent(), Shape::desc());
  deleteOdRxClass(child);
}

// A build looks only at the names put or removed since the one before, so
// each change must still reach it, however the builds fall between them.
TEST_F(RxObjectTest, EachBuildRelinksWhatChangedSinceTheLastOne) {
  OdRxClass* child = newOdRxClass(L"ChildOfShape", Shape::desc());
  odrxBuildClassHierarchy();
  odrxBuildClassHierarchy();  // nothing changed in between
  EXPECT_EQ(child->myParent(), Shape::desc());

  // Holding the old class object keeps its address from being used again, so the inequality below
  // proves that a new one was made.
  OdRxClassPtr oldShape = Shape::desc();
  Shape::rxUninit();
  odrxBuildClassHierarchy();  // no class of the name: the old parent stays
  EXPECT_EQ(child->myParent(), oldShape.get());
  Shape::rxInit();
  EXPECT_NE(Shape::desc(), oldShape.get());
  odrxBuildClassHierarchy();
  EXPECT_EQ(child->myParent(), Shape::desc());
  // Square was registered in SetUp and has not changed itself, yet it follows its parent's name as
  // well.
  EXPECT_EQ(Square::desc()->myParent(), Shape::desc());

  // A class registered with the old parent object is linked to the new one.
  OdRxClass* late = newOdRxClass(L"LateChildOfShape", oldShape.get());
  odrxBuildClassHierarchy();
  // The link goes by the parent's name, so the old object given at registration is replaced by the
  // class now registered as Shape.
  EXPECT_EQ(late->myParent(), Shape::desc());
  deleteOdRxClass(late);
  deleteOdRxClass(child);
}

// A protocol class made and removed at each run, as a command's may be,
// leaves every other class linked as it was.
TEST_F(RxObjectTest, AClassMadeAndRemovedLeavesTheOthersLinked) {
  OdRxClass* child = newOdRxClass(L"ChildOfShape", Shape::desc());
  odrxBuildClassHierarchy();
  for (int run = 0; run < 3; ++run) {
    OdRxClass* protocol = newOdRxClass(L"RunProtocol", OdRxObject::desc());
    odrxBuildClassHierarchy();
    EXPECT_EQ(protocol->myParent(), OdRxObject::desc());
    EXPECT_EQ(odrxClassDictionary()->getAt(L"RunProtocol").get(), protocol);
    // Must free the name as well as the class, or the next run's newOdRxClass would throw for a
    // duplicate.
    deleteOdRxClass(protocol);
    odrxBuildClassHierarchy();
  }
  EXPECT_EQ(child->myParent(), Shape::desc());
  EXPECT_EQ(Square::desc()->myParent(), Shape::desc());
  deleteOdRxClass(child);
}

// A build that relinks only the classes of the changed names, as it does
// when no class is a child of one, must still find a class put under a key
// other than its name (from then on every build looks at every class, so
// this test comes after those of the other builds).
TEST_F(RxObjectTest, AClassUnderAnotherKeyIsRelinkedWhenItsNameChanges) {
  OdRxClassPtr drifter(newOdRxClass(L"Drifter", Shape::desc()));
  // The smart pointer keeps the class object alive once its entry is gone.
  odrxClassDictionary()->remove(L"Drifter");
  OdRxClassPtr oldShape = Shape::desc();
  Shape::rxUninit();
  Shape::rxInit();
  odrxBuildClassHierarchy();
  EXPECT_EQ(drifter->myParent(), oldShape.get()) << "out of the dictionary, not relinked";
  odrxClassDictionary()->putAt(L"DrifterKey", drifter.get());
  odrxBuildClassHierarchy();
  EXPECT_EQ(drifter->myParent(), oldShape.get()) << "neither its name nor its parent's changed";

  // Its name put and removed again: the class of that name relinks.
  OdRxClassPtr placeholder(newOdRxClass(L"Drifter", OdRxObject::desc()));
  odrxClassDictionary()->remove(L"Drifter");
  odrxBuildClassHierarchy();
  // Putting and removing "Drifter" marks that name as changed. The build must then find the class
  // of that name under "DrifterKey" and link it to the new Shape.
  EXPECT_EQ(drifter->myParent(), Shape::desc());
  // Takes out the odd key so that later tests do not meet it.
  odrxClassDictionary()->remove(L"DrifterKey");
}

TEST(OdStaticRxObjectTest, CountsNothing) {
  OdStaticRxObject<FixedNamer> namer(L"static");
  namer.addRef();
  namer.release();
  namer.release();
  // One addRef and two releases leave the count at 1, so a smart pointer may hold the object on
  // the stack without ever deleting it.
  EXPECT_EQ(namer.numRefs(), 1);
  OdRxObjectPtr held(&namer);
  EXPECT_EQ(held.get(), &namer);
}

// Uses no fixture: these classes must be there without any rxInit() call in the test. The root
// class is the one with no parent.
TEST(OdRxObjectRootTest, BuiltInClassesAreRegisteredAtLoad) {
  EXPECT_NE(OdRxObject::desc(), nullptr);
  EXPECT_EQ(OdRxObject::desc()->name(), L"OdRxObject");
  EXPECT_EQ(OdRxObject::desc()->myParent(), nullptr);
  EXPECT_TRUE(OdRxDictionary::desc()->isDerivedFrom(OdRxObject::desc()));
  EXPECT_EQ(odrxCreateRxDictionary()->isA(), OdRxDictionary::desc());
  EXPECT_EQ(OdRxClass::desc()->name(), L"OdRxClass");
}

}  // namespace
