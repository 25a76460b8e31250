// The host's page-table interface. Slot table.
#pragma once

#include "AAX_IString.h"
#include "acfunknown.h"

// Pages and their entries are addressed by int32_t page and index, and the getters return values
// through reference out arguments rather than pointers.
class AAX_IACFPageTable : public IACFUnknown
{
public:
    virtual AAX_Result Clear() = 0;                                                                  // 3
    virtual AAX_Result Empty (AAX_CBoolean& isEmpty) = 0;                                            // 4
    virtual AAX_Result GetNumPages (int32_t& numPages) = 0;                                          // 5
    virtual AAX_Result InsertPage (int32_t page) = 0;                                                // 6
    virtual AAX_Result RemovePage (int32_t page) = 0;                                                // 7
    // Gives the entry count of one page only, so a caller queries each page separately.
    virtual AAX_Result GetNumMappedParameterIDs (int32_t page, int32_t& numIDs) = 0;                 // 8
    virtual AAX_Result ClearMappedParameter (int32_t page, int32_t index) = 0;                       // 9
    // Writes the ID into an AAX_IString the caller supplies by reference.
    virtual AAX_Result GetMappedParameterID (int32_t page, int32_t index, AAX_IString& id) = 0;      // 10
    virtual AAX_Result MapParameterID (AAX_CParamID id, int32_t page, int32_t index) = 0;            // 11
};
