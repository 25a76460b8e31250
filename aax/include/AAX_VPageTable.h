// A control-surface page table held by the host, through its page-table interface.
#pragma once

#include "AAX_HostInterfacePtr.h"
#include "AAX_IACFPageTable.h"
#include "AAX_IPageTable.h"

class AAX_VPageTable : public AAX_IPageTable
{
public:
    explicit AAX_VPageTable (IACFUnknown* pageTableUnknown);  // may be null; takes no reference on it
    ~AAX_VPageTable() override;  // releases the host interfaces, newest version first
    AAX_VPageTable (const AAX_VPageTable&) = delete;
    AAX_VPageTable& operator= (const AAX_VPageTable&) = delete;

    AAX_Result Clear() override;
    AAX_Result Empty (AAX_CBoolean& isEmpty) const override;
    AAX_Result GetNumPages (int32_t& numPages) const override;
    AAX_Result InsertPage (int32_t page) override;
    AAX_Result RemovePage (int32_t page) override;
    AAX_Result GetNumMappedParameterIDs (int32_t page, int32_t& numIDs) const override;
    AAX_Result ClearMappedParameter (int32_t page, int32_t index) override;
    AAX_Result GetMappedParameterID (int32_t page, int32_t index, AAX_IString& id) const override;
    AAX_Result MapParameterID (AAX_CParamID id, int32_t page, int32_t index) override;

private:
    AAX_HostInterfacePtr<AAX_IACFPageTable> mIPageTable;
};
