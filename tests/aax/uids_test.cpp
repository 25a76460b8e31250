// The interface-id table against the ids' text forms: a mistyped byte would make the host and
// the plug-in miss each other silently.
#include "tests/harness/check.h"

#include <cstdio>

#include "AAX_UIDs.h"

namespace
{
// Builds an acfUID from its braced text form, so each constant is checked against an independent
// reading of its text rather than against another table.
acfUID parse (const char* text)
{
    unsigned d1, d2, d3, b[8];
    // The widths bound each field: eight hex digits for the first, four for each of the next two,
    // then eight two-digit bytes, two before the last hyphen and six after it.
    const int n = std::sscanf (text, "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &d1, &d2, &d3, &b[0], &b[1], &b[2], &b[3],
                               &b[4], &b[5], &b[6], &b[7]);
    // 11 conversions mean every field was read. A missing digit group, a stray character or an
    // absent brace stops the scan early and fails here.
    REQUIRE (n == 11);
    // Narrowing to uint16_t loses nothing, because %4x reads at most four hex digits. Data4 starts
    // zeroed and is filled below.
    acfUID id { d1, uint16_t (d2), uint16_t (d3), {} };
    // The bytes keep their text order: "{00000000-0000-0000-C000-000000000046}" gives Data4 =
    // {0xC0, 0, 0, 0, 0, 0, 0, 0x46}.
    for (int i = 0; i < 8; ++i)
        id.Data4[i] = uint8_t (b[i]);
    return id;
}
} // namespace

TEST_CASE ("every id in the table equals its text form")
{
    const struct
    {
        // A reference, so the comparison uses the library's own constant object.
        const acfUID& id;
        const char* text;
    } table[] = {
        { IID_IACFUnknown, "{00000000-0000-0000-C000-000000000046}" },
        { IID_IACFPluginDefinition, "{00EEF015-7FD0-11D6-8485-00306542A024}" },
        { IID_IACFComponentFactory, "{382B6A96-7FD0-11D6-BCFE-00306542A024}" },
        { AAXCompatibleClassID_AAX_HostServices, "{88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}" },
        { IID_IAAXHostServicesV1, "{96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}" },
        { IID_IAAXHostServicesV2, "{A207EE9E-B442-11E4-A71E-12E3F512A338}" },
        { IID_IAAXEffectParametersV1, "{964E333D-334C-533F-C2C7-3834C3C23E3E}" },
        { IID_IAAXEffectParametersV2, "{F1F47D06-308F-4CC5-9C7C-50A83F8AB813}" },
        { IID_IAAXEffectParametersV3, "{D2540E9D-9163-42BB-A6FD-81E10EA32498}" },
        { IID_IAAXEffectParametersV4, "{2E485536-31A3-4697-9C16-E59BF6B28A41}" },
        { AAXCompatibleClassID_AAX_Collection, "{89882C2D-77BC-42EF-707B-7981B7BD0CCA}" },
        { IID_IAAXCollectionV1, "{96D42C2D-EBBC-41DF-B1AB-9991A2EE0CCA}" },
        { AAXCompatibleClassID_AAX_EffectDescriptor, "{89872C2D-75BC-423F-401B-F9A1BAAD0CCA}" },
        { IID_IAAXEffectDescriptorV1, "{96D42C2D-EBBC-41EF-D1CB-499442E40FDA}" },
        { IID_IAAXEffectDescriptorV2, "{41ECCC52-416B-4072-84BD-40B05210A74C}" },
        { AAXCompatibleClassID_AAX_ComponentDescriptor, "{94872C3D-95BC-413D-D0DB-D9B12AAD0CCA}" },
        { IID_IAAXComponentDescriptorV1, "{96E42C2D-E2BC-51EF-61C7-48994AEB0CDA}" },
        { IID_IAAXComponentDescriptorV2, "{1895259E-AAA9-4F0F-A985-149837B76F89}" },
        { IID_IAAXComponentDescriptorV3, "{979CFCD4-2BCB-43AE-9CD0-2D0ECD2ADCD5}" },
        { AAXCompatibleClassID_AAX_PropertyMap, "{A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA}" },
        { IID_IAAXPropertyMapV1, "{96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE}" },
        { IID_IAAXPropertyMapV2, "{7177DF80-7C9C-11E2-B92A-0800200C9A66}" },
        { IID_IAAXPropertyMapV3, "{6D4AB208-D34B-4368-B4F1-58BC243F45C9}" },
        { IID_IAAXDescriptionHostV1, "{E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5}" },
        { IID_IAAXDefinitionV1, "{E51741F1-7FCF-11D6-AAC3-00306542A024}" },
        { IID_IAAXFeatureInfoV1, "{24545609-A7C4-44D4-ABB8-CF13EA9D0BDF}" },
        { AAXATTR_ClientFeature_StemFormat, "{729DD3E6-D3DC-484C-9169-F064A012601D}" },
        { IID_IAAXEffectGUIV1, "{964E323D-424C-5E1A-2227-282423222E1E}" },
        { IID_IAAXControllerV1, "{9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E}" },
        { IID_IAAXControllerV2, "{4C59AA0E-D7C0-4205-8B6C-32468D42D202}" },
        { IID_IAAXControllerV3, "{DD6F168C-DA86-44F8-B864-D6CD221926E7}" },
        { IID_IAAXControllerV4, "{2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD}" },
        { IID_IAAXControllerV5, "{06C6B83E-9D87-4938-8A38-F8E45B10A24A}" },
        { IID_IAAXAutomationDelegateV1, "{9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E}" },
        { IID_IAAXTransportV1, "{5CEE4EF4-6337-4359-B63B-FE58DC36543A}" },
        { IID_IAAXTransportV2, "{203CBD9F-982C-4FE6-A827-07480257AEC3}" },
        { IID_IAAXViewContainerV1, "{22DA0BBC-D550-4D5E-8CC6-734483B8837F}" },
        { IID_IAAXViewContainerV2, "{9143A0BE-7A79-4D02-AE25-AADBA76A50B2}" },
        { AAXCompatibleClassID_AAX_PageTable, "{DBC22879-A24E-4AC6-9721-938B72D8E81B}" },
        { IID_IAAXPageTableV1, "{33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64}" },
    };
    for (size_t i = 0; i < sizeof table / sizeof table[0]; ++i)
    {
        CHECK_CONTEXT (table[i].text);
        // The whole id must match its text, so a wrong byte in any field fails under that text's
        // context.
        CHECK (table[i].id == parse (table[i].text));
        // Comparing each entry only with the entries before it checks every pair exactly once.
        for (size_t j = 0; j < i; ++j)
            CHECK (table[i].id != table[j].id);  // no two roles share an id
    }
}
