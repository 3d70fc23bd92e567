#pragma once
// Hyperlinks of drawing objects. An entity's links are reached through the
// protocol extension OdDbEntityHyperlinkPE hung on OdDbEntity's class: it
// reads them into a collection and writes a collection back.
//
// The links live in the object's extended data under the application
// "PE_URL" (registered in the drawing when first written), first link
// first, each as
//   1000 address
//   1002 {
//   1000 description
//   1000 sub-location
//   1071 flags
//   1002 }
// so that they travel with undo, copies and drawing files, and a reader
// that takes the first three 1000 texts (ezdxf's get_hyperlink) finds the
// first link. A link written by another program as the address alone, or
// with the description only, reads with the missing texts empty. Links
// written back keep the form their writer gave them: those unchanged item
// for item, those changed with their texts and flags replaced in place.
#include <drawing/DbObject.h>
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

#include <vector>

class OdDbHyperlink {
 public:
  // The one flag: drawing links are turned into DWF links when published.
  enum HLinkFlags { kUndefined = 0, kConvertDwgToDwf = 1 };

  OdDbHyperlink() = default;
  OdDbHyperlink(const OdString& name, const OdString& description, const OdString& subLocation)
      : m_name(name), m_description(description), m_subLocation(subLocation) {}

  // The address: a file path, a web address or a "mailto:" link.
  const OdString& name() const { return m_name; }
  void setName(const OdString& name) { m_name = name; }
  const OdString& description() const { return m_description; }
  void setDescription(const OdString& description) { m_description = description; }
  // A named location in the target ("view,layout").
  const OdString& subLocation() const { return m_subLocation; }
  void setSubLocation(const OdString& subLocation) { m_subLocation = subLocation; }
  OdInt32 flags() const { return m_flags; }
  void setFlags(OdInt32 flags) { m_flags = flags; }

  // What a user is shown: the description, else the address with "#" and
  // the sub-location when there is one.
  OdString getDisplayString() const;
  // Links read from the object itself: level 0, the outermost container.
  int getNestedLevel() const { return 0; }
  bool isOutermostContainer() const { return true; }

 private:
  OdString m_name;
  OdString m_description;
  OdString m_subLocation;
  OdInt32 m_flags = kUndefined;
};

class OdDbHyperlinkCollection : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbHyperlinkCollection);

  void addHead(const OdString& name, const OdString& description, const OdString& subLocation = OdString());
  void addTail(const OdString& name, const OdString& description, const OdString& subLocation = OdString());
  // Before the link at index (at the tail for an index past it).
  void insertAt(int index, const OdString& name, const OdString& description,
                const OdString& subLocation = OdString());
  // Each does nothing on an empty collection or an index out of range.
  void removeHead();
  void removeTail();
  void removeAt(int index);

  int count() const { return static_cast<int>(m_links.size()); }
  // Null for an index out of range. Valid until the collection changes.
  OdDbHyperlink* item(int index) const;

 private:
  mutable std::vector<OdDbHyperlink> m_links;
};
typedef OdSmartPtr<OdDbHyperlinkCollection> OdDbHyperlinkCollectionPtr;

class OdDbEntityHyperlinkPE : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbEntityHyperlinkPE);

  // A new collection with the object's links (the first only when
  // oneOnly); the object must be open. The links of a block reference's
  // definition are not looked at, whatever ignoreBlockDefinition says.
  virtual OdResult getHyperlinkCollection(const OdDbObject* object, OdDbHyperlinkCollectionPtr& collection,
                                          bool oneOnly = false, bool ignoreBlockDefinition = true) = 0;
  // Replaces the object's links by the collection's (none for an empty
  // one or null); the object must be open for write. Registers "PE_URL"
  // in the object's drawing when needed.
  virtual OdResult setHyperlinkCollection(OdDbObject* object, const OdDbHyperlinkCollection* collection) = 0;
  virtual int getHyperlinkCount(const OdDbObject* object, bool ignoreBlockDefinition = true) = 0;
  virtual bool hasHyperlink(const OdDbObject* object, bool ignoreBlockDefinition = true) = 0;
};
typedef OdSmartPtr<OdDbEntityHyperlinkPE> OdDbEntityHyperlinkPEPtr;
