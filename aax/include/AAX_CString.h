// The library's owned 8-bit text. Bytes are never interpreted as characters of an encoding.
#pragma once

#include <string>

#include "AAX_IString.h"

class AAX_CString : public AAX_IString
{
public:
    AAX_CString() = default;
    AAX_CString (const char* text);            // up to the NUL; null gives the empty text
    AAX_CString (const AAX_IString& other);    // the other's Get() text, up to its NUL
    AAX_CString (const AAX_CString& other);    // every byte, embedded NULs included
    explicit AAX_CString (std::string bytes) : mString (std::move (bytes)) {}  // every byte
    // Frees the text. Virtual, so that a type derived from this one is destroyed whole; its
    // entries come after the interface's seven.
    virtual ~AAX_CString() = default;

    uint32_t Length() const override;
    uint32_t MaxLength() const override;
    const char* Get() const override;
    void Set (const char* text) override;
    AAX_IString& operator= (const char* text) override;
    AAX_IString& operator= (const AAX_IString& other) override;
    AAX_CString& operator= (const AAX_CString& other);

    // Compared as C strings of unsigned bytes: bytes after an embedded NUL do not count.
    bool operator== (const AAX_CString& other) const;
    bool operator!= (const AAX_CString& other) const;
    bool operator!= (const char* other) const;

    char operator[] (uint32_t index) const { return mString[index]; }  // index below Length()

    void Clear();
    // Fixed notation with `precision` digits after the point, classic locale.
    void AppendNumber (double value, int32_t precision);
    // Throw std::out_of_range when pos is past the end of the text.
    void Erase (uint32_t pos, uint32_t count);
    void SubString (uint32_t pos, uint32_t length, AAX_IString* out) const;
    // As an input string stream reads a double; false and 0 when nothing reads.
    bool ToDouble (double* out) const;

    const std::string& StdString() const { return mString; }

private:
    std::string mString;
};
