// Interface revision of this library, in the form JUCE's AAX client tests: later revisions
// have larger numbers, and the client switches features on by comparing against them.
#pragma once

#define AAX_SDK_2p3p0_REVISION 0x02030000
#define AAX_SDK_2p3p1_REVISION 0x02030100
#define AAX_SDK_2p3p2_REVISION 0x02030200
#define AAX_SDK_2p4p0_REVISION 0x02040000

#define AAX_SDK_CURRENT_REVISION AAX_SDK_2p4p0_REVISION

// What ACFGetSDKVersion reports to the host.
#define AAX_SDK_VERSION ((uint64_t) 0x0000020300BF7318ULL)
