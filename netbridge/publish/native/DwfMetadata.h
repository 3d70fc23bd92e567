/*
 * Keeps texts by value in small record classes and declares the abstract calls through which a
 * source of DWF metadata answers for a sheet or an entity. The records nest: a bag holds
 * properties, a property holds attributes, and their texts end in KvDMMWideString, whose deep
 * copies let the records rely on implicit copying and destruction. A source hands an information
 * object to the KvDMMReactor callbacks; a derived reactor can read it there and give records back
 * through calls such as addPageProperties or addPropertyBag. Texts read from the records are
 * borrowed pointers, good until that text is set again or its record is destroyed.
 */
#pragma once
// The DWF metadata records the publishing event arguments copy programs'
// values into, the interfaces through which a metadata source describes the
// sheet or entity being published, and the reactor base such a source
// calls. Every record owns its texts as separate copies.
#include <drawing/OdArray.h>
#include <drawing/RxObject.h>

#include <cwchar>

// Only pointers to these types appear below, so declaring them is enough and users of the records
// need none of their headers.
class KvPlPlotLogger;
class OdDbDatabase;
class OdDbEntity;
class OdDbStub;

// An owned text that keeps null apart from empty. The length is 0 in both cases, so only text()
// tells them apart; otherwise it counts the characters before the terminator. Every change goes
// through assign, which keeps the pointer and the length in step.
class KvDMMWideString {
public:
    KvDMMWideString() = default;
    explicit KvDMMWideString(const wchar_t* text) { assign(text); }
    // The member initialisers run first, so assign finds a null pointer to free here, not an
    // undefined one.
    KvDMMWideString(const KvDMMWideString& source) { assign(source.m_text); }
    KvDMMWideString& operator=(const KvDMMWideString& source)
    {
        // Only saves a needless copy: assign itself copes with being given its own text.
        if (this != &source)
            assign(source.m_text);
        return *this;
    }
    ~KvDMMWideString() { delete[] m_text; }

    // Borrowed: the pointer dies with the next assign or with this object, so a caller that keeps
    // the text must copy it.
    const wchar_t* text() const { return m_text; }
    int length() const { return m_length; }
    // Frees the old copy, then copies the text (null stores null); the
    // copy is made first, as the text may lie in the old one.
    void assign(const wchar_t* text)
    {
        wchar_t* copy = nullptr;
        int length = 0;
        if (text) {
            // For "A3" the length is 2 and three characters are allocated and copied, the third
            // being the terminator.
            length = static_cast<int>(std::wcslen(text));
            copy = new wchar_t[static_cast<size_t>(length) + 1];
            std::wmemcpy(copy, text, static_cast<size_t>(length) + 1);
        }
        // The old text goes only once the new copy exists. If the allocation throws, the members
        // are still untouched and the object keeps its former text.
        delete[] m_text;
        m_text = copy;
        m_length = length;
    }

private:
    wchar_t* m_text = nullptr;
    int m_length = 0;
};

// One XML attribute with its namespace. Each text is null until set, and copying the attribute
// copies all four texts, so an array of attributes shares no storage with the caller's originals.
class KvDMMXMLAttribute {
public:
    void SetNamespace(const wchar_t* text) { m_namespace.assign(text); }
    const wchar_t* GetNamespace() const { return m_namespace.text(); }
    void SetNamespaceUrl(const wchar_t* text) { m_namespaceUrl.assign(text); }
    const wchar_t* GetNamespaceUrl() const { return m_namespaceUrl.text(); }
    void SetAttributeName(const wchar_t* text) { m_name.assign(text); }
    const wchar_t* GetAttributeName() const { return m_name.text(); }
    void SetAttributeValue(const wchar_t* text) { m_value.assign(text); }
    const wchar_t* GetAttributeValue() const { return m_value.text(); }
    // Returns the attribute to its state after construction: the texts become null, not empty.
    void setNull()
    {
        for (KvDMMWideString* text : {&m_namespace, &m_namespaceUrl, &m_name, &m_value})
            text->assign(nullptr);
    }

private:
    KvDMMWideString m_namespace, m_namespaceUrl, m_name, m_value;
};

// One named value with its type, units and category, all held as plain text; nothing here checks
// that the value fits the type.
class KvDMMEPlotProperty {
public:
    void SetName(const wchar_t* text) { m_name.assign(text); }
    void SetValue(const wchar_t* text) { m_value.assign(text); }
    void SetType(const wchar_t* text) { m_type.assign(text); }
    void SetUnits(const wchar_t* text) { m_units.assign(text); }
    void SetCategory(const wchar_t* text) { m_category.assign(text); }
    const wchar_t* name() const { return m_name.text(); }
    const wchar_t* value() const { return m_value.text(); }
    const wchar_t* type() const { return m_type.text(); }
    const wchar_t* units() const { return m_units.text(); }
    const wchar_t* category() const { return m_category.text(); }
    // Gives the array itself, so a caller appends or changes attributes in place. The const
    // overload serves readers of a property they may not change.
    OdArray<KvDMMXMLAttribute>& attributes() { return m_attributes; }
    const OdArray<KvDMMXMLAttribute>& attributes() const { return m_attributes; }

private:
    KvDMMWideString m_name, m_value, m_type, m_units, m_category;
    OdArray<KvDMMXMLAttribute> m_attributes;
};

// A bag of properties under one id, with a list of reference texts beside it. An information
// object takes it by const reference in addPropertyBag and addPropertiesIds.
class KvDMMEPlotProperties {
public:
    void SetId(const wchar_t* text) { m_id.assign(text); }
    const wchar_t* id() const { return m_id.text(); }
    // The references replaced by copies of the given ones, in order.
    void SetRefs(const OdArray<KvDMMWideString>& references)
    {
        // With refs() of this same bag as the argument, clear() would empty the source before the
        // loop read it; the loop therefore reads from a separate array.
        const OdArray<KvDMMWideString> copies = references;  // may be our own array
        m_references.clear();
        for (unsigned i = 0; i < copies.size(); ++i)
            m_references.append(copies[i]);
    }
    const OdArray<KvDMMWideString>& refs() const { return m_references; }
    // Properties are edited through this reference, while the references above can only be
    // replaced as a whole through SetRefs.
    OdArray<KvDMMEPlotProperty>& properties() { return m_properties; }
    const OdArray<KvDMMEPlotProperty>& properties() const { return m_properties; }

private:
    OdArray<KvDMMEPlotProperty> m_properties;
    KvDMMWideString m_id;
    OdArray<KvDMMWideString> m_references;
};

// Role, mime type and path of a resource, as texts only; no file is opened or checked here. The
// overloads taking a KvDMMWideString copy its text too, so the source can change or go afterwards.
class KvDMMResourceInfo {
public:
    void SetRole(const wchar_t* text) { m_role.assign(text); }
    void SetRole(const KvDMMWideString& text) { m_role = text; }
    void SetMime(const wchar_t* text) { m_mime.assign(text); }
    void SetMime(const KvDMMWideString& text) { m_mime = text; }
    void SetPath(const wchar_t* text) { m_path.assign(text); }
    void SetPath(const KvDMMWideString& text) { m_path = text; }
    const wchar_t* role() const { return m_role.text(); }
    const wchar_t* mime() const { return m_mime.text(); }
    const wchar_t* path() const { return m_path.text(); }

private:
    KvDMMWideString m_role, m_mime, m_path;
};

// A number and a name, copied by value: changing a node obtained from currentEntityNode changes
// the caller's copy only. A new node has number 0 and a null name.
class KvDMMNode {
public:
    void SetNodeNumber(int number) { m_number = number; }
    void SetNodeName(const wchar_t* name) { m_name.assign(name); }
    int nodeNumber() const { return m_number; }
    const wchar_t* nodeName() const { return m_name.text(); }

private:
    int m_number = 0;
    KvDMMWideString m_name;
};

// A node of the 3D DWF navigation tree.
class Kv3dDwfNavTreeNode {
public:
    // Virtual so that an implementation can be deleted through this interface.
    virtual ~Kv3dDwfNavTreeNode() = default;
    virtual const wchar_t* displayName() const = 0;
    virtual bool isGroup() const = 0;
    virtual bool isBlock() const = 0;
};

// What a metadata source tells of the sheet being published.
class KvDMMSheetReactorInfo {
public:
    virtual ~KvDMMSheetReactorInfo() = default;
    virtual KvPlPlotLogger* plotLogger() const = 0;
    virtual OdDbDatabase* database() const = 0;
    virtual bool isPlotJobCancelled() const = 0;
    // Together with addPageResources, this is the way back to the sheet: the other calls up to the
    // navigation tree only answer questions and are const.
    virtual void addPageProperties(const OdArray<KvDMMEPlotProperty>& properties) = 0;
    virtual void addPageResources(const OdArray<KvDMMResourceInfo>& resources) = 0;
    virtual const wchar_t* uniqueLayoutId() const = 0;
    virtual OdDbStub* layoutId() const = 0;
    virtual bool isModelLayout() const = 0;
    virtual int plotArea() const = 0;
    virtual int plotRotation() const = 0;
    virtual int plotMediaUnits() const = 0;
    virtual double paperScale() const = 0;
    virtual double drawingScale() const = 0;
    virtual double originX() const = 0;
    virtual double originY() const = 0;
    virtual double plotWindowMinX() const = 0;
    virtual double plotWindowMinY() const = 0;
    virtual double plotWindowMaxX() const = 0;
    virtual double plotWindowMaxY() const = 0;
    virtual const wchar_t* viewPlotted() const = 0;
    virtual bool isScaleSpecified() const = 0;
    virtual bool areLinesHidden() const = 0;
    virtual bool arePlottingLineWeights() const = 0;
    virtual bool areScalingLineWeights() const = 0;
    virtual double displayMinX() const = 0;
    virtual double displayMinY() const = 0;
    virtual double displayMaxX() const = 0;
    virtual double displayMaxY() const = 0;
    virtual double layoutMarginMinX() const = 0;
    virtual double layoutMarginMinY() const = 0;
    virtual double layoutMarginMaxX() const = 0;
    virtual double layoutMarginMaxY() const = 0;
    virtual double printableBoundsX() const = 0;
    virtual double printableBoundsY() const = 0;
    virtual double maxBoundsX() const = 0;
    virtual double maxBoundsY() const = 0;
    virtual double stepsPerInch() const = 0;
    virtual const wchar_t* configuration() const = 0;
    virtual const wchar_t* plotToFilePath() const = 0;
    virtual const wchar_t* plotToFileName() const = 0;
    virtual const wchar_t* canonicalMediaName() const = 0;
    virtual int plotBoundsMinX() const = 0;
    virtual int plotBoundsMinY() const = 0;
    virtual int plotBoundsMaxX() const = 0;
    virtual int plotBoundsMaxY() const = 0;
    virtual int layoutBoundsMinX() const = 0;
    virtual int layoutBoundsMinY() const = 0;
    virtual int layoutBoundsMaxX() const = 0;
    virtual int layoutBoundsMaxY() const = 0;
    virtual int effectivePlotOffsetX() const = 0;
    virtual int effectivePlotOffsetY() const = 0;
    virtual int effectivePlotOffsetXdevice() const = 0;
    virtual int effectivePlotOffsetYdevice() const = 0;
    virtual bool publishingTo3DDwf() const = 0;
    // Takes a bare pointer, and the signature says nothing of who deletes the tree, so settle the
    // ownership with the implementation before passing a node.
    virtual void set3dDwfNavigationTreeRoot(Kv3dDwfNavTreeNode* root) = 0;
    virtual Kv3dDwfNavTreeNode* dwf3dNavigationTreeRoot() const = 0;
};

// What a metadata source tells of the entity being published.
class KvDMMEntityReactorInfo {
public:
    virtual ~KvDMMEntityReactorInfo() = default;
    virtual bool isCancelled() const = 0;
    virtual const wchar_t* uniqueEntityId() const = 0;
    virtual OdDbEntity* entity() const = 0;
    virtual OdDbStub* effectiveBlockLayerId() const = 0;
    virtual KvDMMNode currentEntityNode(const OdArray<OdDbStub*>& objectIds) = 0;
    virtual int nextAvailableNode() = 0;
    virtual int entityNode(OdDbStub* entityId, const OdArray<OdDbStub*>& objectIds) = 0;
    // The node comes back through the second argument, leaving the return value free to tell
    // whether the call succeeded.
    virtual bool node(int number, KvDMMNode& found) = 0;
    virtual KvPlPlotLogger* plotLogger() const = 0;
    virtual bool setCurrentNode(int number, const OdArray<OdDbStub*>& objectIds) = 0;
    virtual bool setNodeName(int number, const wchar_t* name) = 0;
    virtual bool addPropertyBag(const KvDMMEPlotProperties& bag) = 0;
    virtual bool addPropertiesIds(const KvDMMEPlotProperties& bag, KvDMMNode& node) = 0;
    virtual void flush() = 0;
    virtual void cancel() = 0;
    virtual void addNodeToMap(OdDbStub* id, const OdArray<OdDbStub*>& objectIds, int number) = 0;
    virtual bool add3DDwfProperty(const wchar_t* category, const wchar_t* name, const wchar_t* value) = 0;
    virtual bool addBlockReferencePath(const OdArray<OdDbStub*>& path) = 0;
    virtual int graphicIds(OdArray<int>& ids) = 0;
    virtual void entityBlockRefPath(OdArray<OdDbStub*>& path) = 0;
};

// Told of each sheet and entity a metadata source publishes; the base
// hears nothing.
class KvDMMReactor : public OdRxObject {
public:
    // The four bodies are empty, not pure, so a derived reactor overrides only the events it
    // wants. The cast to void just keeps the unused argument from raising a warning.
    virtual void OnBeginSheet(KvDMMSheetReactorInfo* info) { (void)info; }
    virtual void OnBeginEntity(KvDMMEntityReactorInfo* info) { (void)info; }
    virtual void OnEndEntity(KvDMMEntityReactorInfo* info) { (void)info; }
    virtual void OnEndSheet(KvDMMSheetReactorInfo* info) { (void)info; }
};
