// A control-surface page table. Not used by this system beyond passing it through.
#pragma once

#include "AAX_IString.h"

// Pages are addressed by page number, and a parameter mapping is addressed by page plus slot
// index.
class AAX_IPageTable
{
public:
    virtual ~AAX_IPageTable() {}
    virtual AAX_Result Clear() = 0;
    // Writes the answer into isEmpty rather than returning it, so the return value stays a result
    // code.
    virtual AAX_Result Empty (AAX_CBoolean& isEmpty) const = 0;
    virtual AAX_Result GetNumPages (int32_t& numPages) const = 0;
    virtual AAX_Result InsertPage (int32_t page) = 0;
    virtual AAX_Result RemovePage (int32_t page) = 0;
    // Writes how many mapped slots the given page holds.
    virtual AAX_Result GetNumMappedParameterIDs (int32_t page, int32_t& numIDs) const = 0;
    virtual AAX_Result ClearMappedParameter (int32_t page, int32_t index) = 0;
    virtual AAX_Result GetMappedParameterID (int32_t page, int32_t index, AAX_IString& id) const = 0;
    // Places the parameter id in one slot of one page. GetMappedParameterID reads it back into a
    // string.
    virtual AAX_Result MapParameterID (AAX_CParamID id, int32_t page, int32_t index) = 0;
};
