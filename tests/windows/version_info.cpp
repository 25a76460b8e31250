// reziz-version-info FILE...: prints the version resource of each file as Windows reads it
// (the fixed version numbers and the texts of the first language listed), one "key=value" a line.
#include <windows.h>

#include <cstdio>
#include <vector>

namespace
{
// Returns false when the file has no version resource, no fixed block or no translation entry; the
// fixed versions may already be printed before a missing translation makes it fail.
bool print (const wchar_t* file)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW (file, &ignored);
    if (size == 0)
        return false;
    std::vector<char> data (size);
    if (! GetFileVersionInfoW (file, 0, size, data.data()))
        return false;

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path "\\" yields the fixed block; each 32-bit half splits into two numbers, so
    // dwFileVersionMS 0x00010002 prints as 1.2.
    if (! VerQueryValueW (data.data(), L"\\", reinterpret_cast<void**> (&fixed), &length) || fixed == nullptr)
        return false;
    std::printf ("file %ls\nFixedFileVersion=%u.%u.%u.%u\nFixedProductVersion=%u.%u.%u.%u\n", file,
                 HIWORD (fixed->dwFileVersionMS), LOWORD (fixed->dwFileVersionMS), HIWORD (fixed->dwFileVersionLS),
                 LOWORD (fixed->dwFileVersionLS), HIWORD (fixed->dwProductVersionMS), LOWORD (fixed->dwProductVersionMS),
                 HIWORD (fixed->dwProductVersionLS), LOWORD (fixed->dwProductVersionLS));

    struct Translation { WORD language, codePage; }* translations = nullptr;
    // The length is in bytes, so fewer than four bytes means not even one language/code-page pair.
    if (! VerQueryValueW (data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**> (&translations), &length)
        || length < sizeof (Translation))
        return false;

    for (const wchar_t* key : { L"CompanyName", L"ProductName", L"FileDescription", L"FileVersion", L"ProductVersion" })
    {
        wchar_t path[128];
        // Language 0x0409 with code page 0x04b0 gives "\\StringFileInfo\\040904b0\\CompanyName".
        swprintf (path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations[0].language, translations[0].codePage, key);
        wchar_t* value = nullptr;
        // A missing key is skipped silently and does not count as a failure.
        if (VerQueryValueW (data.data(), path, reinterpret_cast<void**> (&value), &length) && value != nullptr)
            std::printf ("%ls=%ls\n", key, value);
    }
    return true;
}
} // namespace

int wmain (int argc, wchar_t** argv)
{
    int failures = 0;
    for (int i = 1; i < argc; ++i)
        if (! print (argv[i]))
        {
            std::printf ("file %ls\nno version resource\n", argv[i]);
            ++failures;
        }
    // One failing file is enough to make the exit code 1.
    return failures == 0 ? 0 : 1;
}
