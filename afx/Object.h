// afx/Object.h: CObject and CRuntimeClass, the run-time type check the framework's classes share.
#pragma once
#include <windows.h>

// One record per class: its name and its base's record. IsKindOf walks these, so a
// window found by handle can be asked what wrapper it was bound through.
struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    CRuntimeClass* m_pBaseClass;    // nullptr for CObject

    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject
{
public:
    static CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    // TRUE if this object's class is pClass or derives from it.
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access at public, where the class's declarations continue.
#define DECLARE_DYNAMIC(class_name) \
public: \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

// Both records are initialised as constants, before any constructor of any file runs.
#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    CRuntimeClass class_name::class##class_name = {#class_name, RUNTIME_CLASS(base_class_name)}; \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }
