// The component model's base interface. Host-visible interfaces are slot tables: they declare
// their operations in slot order and no virtual destructor (which would take two slots here).
#pragma once

#include <cstring>

#include "AAX.h"

// A 16-byte interface or class id, laid out as the usual text form
// {Data1-Data2-Data3-Data4[0..1]-Data4[2..7]} reads.
struct acfUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
typedef acfUID acfIID;
typedef acfUID acfCLSID;
typedef int32_t ACFRESULT;

static_assert (sizeof (acfUID) == 16, "interface ids are 16 bytes");

// Ids are compared on all 16 bytes.
inline bool operator== (const acfUID& a, const acfUID& b) { return std::memcmp (&a, &b, sizeof (acfUID)) == 0; }
inline bool operator!= (const acfUID& a, const acfUID& b) { return ! (a == b); }

#if defined(_WIN32)
 #define ACFMETHODCALLTYPE __stdcall
#else
 #define ACFMETHODCALLTYPE
#endif

class IACFUnknown
{
public:
    virtual ACFRESULT ACFMETHODCALLTYPE QueryInterface (const acfIID& iid, void** out) = 0;  // slot 0
    virtual uint32_t ACFMETHODCALLTYPE AddRef() = 0;                                        // slot 1
    virtual uint32_t ACFMETHODCALLTYPE Release() = 0;                                       // slot 2
};

// The host's component factory (asked of the host unknown).
class IACFComponentFactory : public IACFUnknown
{
public:
    // slot 3: makes an object of a class and answers the asked interface on it
    virtual ACFRESULT ACFMETHODCALLTYPE CreateInstance (const acfCLSID& classID, IACFUnknown* outer,
                                                        const acfIID& iid, void** out) = 0;
};
