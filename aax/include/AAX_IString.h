// A text passed across the boundary between host, library and JUCE's AAX client.
//
// Host-visible: the host's texts and the plug-in's are called through this table, slot by
// slot. Slot 0 is the destructor's place, one entry; a virtual destructor would take two entries
// with this compiler and move every operation one slot on, so the interface has none.
#pragma once

#include "AAX.h"

class AAX_IString
{
public:
    virtual void DestructorSlot() {}  // slot 0: does nothing
    virtual uint32_t Length() const = 0;
    virtual uint32_t MaxLength() const = 0;
    virtual const char* Get() const = 0;  // NUL-terminated, never null
    virtual void Set (const char* text) = 0;
    virtual AAX_IString& operator= (const char* text) = 0;
    virtual AAX_IString& operator= (const AAX_IString& other) = 0;

protected:
    // Texts are destroyed by their owners as what they are, never through this interface.
    ~AAX_IString() = default;
};
