/*
 * Wraps a host page table through its version-1 interface and forwards each call unchanged. When
 * that interface is absent, every call returns AAX_ERROR_UNIMPLEMENTED. Pages and parameter slots
 * are addressed by page and index, and no range is checked here: both go to the host as given.
 */
#include "AAX_VPageTable.h"

#include "AAX_UIDs.h"

AAX_VPageTable::AAX_VPageTable (IACFUnknown* pageTableUnknown)
{
    // AAX_VController builds this wrapper even after a failed copy, passing null. Callers should
    // therefore check results rather than assume the table has content.
    mIPageTable.query (pageTableUnknown, IID_IAAXPageTableV1);
}

AAX_VPageTable::~AAX_VPageTable() = default;

// Clear empties the whole table, whereas RemovePage and ClearMappedParameter remove single
// entries.
AAX_Result AAX_VPageTable::Clear()
{
    return mIPageTable ? mIPageTable->Clear() : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::Empty (AAX_CBoolean& isEmpty) const
{
    return mIPageTable ? mIPageTable->Empty (isEmpty) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetNumPages (int32_t& numPages) const
{
    return mIPageTable ? mIPageTable->GetNumPages (numPages) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::InsertPage (int32_t page)
{
    return mIPageTable ? mIPageTable->InsertPage (page) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::RemovePage (int32_t page)
{
    return mIPageTable ? mIPageTable->RemovePage (page) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetNumMappedParameterIDs (int32_t page, int32_t& numIDs) const
{
    return mIPageTable ? mIPageTable->GetNumMappedParameterIDs (page, numIDs) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::ClearMappedParameter (int32_t page, int32_t index)
{
    return mIPageTable ? mIPageTable->ClearMappedParameter (page, index) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetMappedParameterID (int32_t page, int32_t index, AAX_IString& id) const
{
    return mIPageTable ? mIPageTable->GetMappedParameterID (page, index, id) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::MapParameterID (AAX_CParamID id, int32_t page, int32_t index)
{
    return mIPageTable ? mIPageTable->MapParameterID (id, page, index) : AAX_ERROR_UNIMPLEMENTED;
}
