// Enumerations shared by the plug-in, its description and the host. Where no outside source
// fixes a value, the values are this library's own, chosen once and used consistently.
#pragma once

#include "AAX.h"

// Each character is cast to uint8_t before the shift, so a negative char cannot sign-extend into
// the higher bytes. For example, 'A','X','e','q' gives 0x41586571.
#define AAX_FOURCC(a, b, c, d) \
    ((AAX_CTypeID) (((uint32_t) (uint8_t) (a) << 24) | ((uint32_t) (uint8_t) (b) << 16) | ((uint32_t) (uint8_t) (c) << 8) | (uint32_t) (uint8_t) (d)))

// A stem format packs its index (bits 16-31, signed) and its channel count (bits 0-15).
#define AAX_STEM_FORMAT(index, channels) ((int32_t) ((((uint32_t) (index)) << 16) | ((uint32_t) (channels) & 0xFFFFu)))
// The top 16 bits come back through int16_t, so negative indexes return as negatives: 0xFFFF0000
// gives 0xFFFF, read as -1.
#define AAX_STEM_FORMAT_INDEX(format) ((int16_t) (((uint32_t) (format)) >> 16))
// Keeps only the low 16 bits: Stereo's 0x00010002 gives 2.
#define AAX_STEM_FORMAT_CHANNEL_COUNT(format) ((uint16_t) (((uint32_t) (format)) & 0xFFFFu))

// Each value packs an index and a channel count, so formats with equal channel counts still
// differ: Quad is 0x00040004 and LCRS is 0x00030004.
enum AAX_EStemFormat : int32_t
{
    AAX_eStemFormat_Mono = AAX_STEM_FORMAT (0, 1),
    AAX_eStemFormat_Stereo = AAX_STEM_FORMAT (1, 2),
    AAX_eStemFormat_LCR = AAX_STEM_FORMAT (2, 3),
    AAX_eStemFormat_LCRS = AAX_STEM_FORMAT (3, 4),
    AAX_eStemFormat_Quad = AAX_STEM_FORMAT (4, 4),
    AAX_eStemFormat_5_0 = AAX_STEM_FORMAT (5, 5),
    // 5.1 is index 6 with 6 channels: (6 << 16) | 6 = 0x00060006.
    AAX_eStemFormat_5_1 = AAX_STEM_FORMAT (6, 6),
    AAX_eStemFormat_6_0 = AAX_STEM_FORMAT (7, 6),
    AAX_eStemFormat_6_1 = AAX_STEM_FORMAT (8, 7),
    AAX_eStemFormat_7_0_SDDS = AAX_STEM_FORMAT (9, 7),
    AAX_eStemFormat_7_1_SDDS = AAX_STEM_FORMAT (10, 8),
    AAX_eStemFormat_7_0_DTS = AAX_STEM_FORMAT (11, 7),
    AAX_eStemFormat_7_1_DTS = AAX_STEM_FORMAT (12, 8),
    // Index above 12: formats a host must declare it knows (see AAX_VPropertyMap).
    AAX_eStemFormat_7_0_2 = AAX_STEM_FORMAT (13, 9),
    // 7.1.2 is index 14 with 10 channels, which packs to 0x000E000A.
    AAX_eStemFormat_7_1_2 = AAX_STEM_FORMAT (14, 10),
    AAX_eStemFormat_Ambi_1_ACN = AAX_STEM_FORMAT (15, 4),
    AAX_eStemFormat_Ambi_2_ACN = AAX_STEM_FORMAT (16, 9),
    // Third-order ambisonics carries 16 channels at index 17, so 0x00110010.
    AAX_eStemFormat_Ambi_3_ACN = AAX_STEM_FORMAT (17, 16),
    // The reserved entries hold indexes 18 to 20, each with a channel count of 0.
    AAX_eStemFormat_Reserved_1 = AAX_STEM_FORMAT (18, 0),
    AAX_eStemFormat_Reserved_2 = AAX_STEM_FORMAT (19, 0),
    AAX_eStemFormat_Reserved_3 = AAX_STEM_FORMAT (20, 0),
    // A plain count of indexes 0 to 20, not built with AAX_STEM_FORMAT. 21 is one more than the
    // last reserved index.
    AAX_eStemFormatNum = 21,
    // -100 converted to uint32_t is 0xFFFFFF9C. Shifted left by 16, the top bits fall off, leaving
    // 0xFF9C0000.
    AAX_eStemFormat_None = AAX_STEM_FORMAT (-100, 0),  // 0xFF9C0000
    AAX_eStemFormat_Any = AAX_STEM_FORMAT (-1, 0),     // 0xFFFF0000
    // The largest int32_t value, at the top of the enum's range.
    AAX_eStemFormat_INT32_MAX = 0x7FFFFFFF
};

// These checks fix the wrapped results of the negative indexes at compile time.
static_assert ((uint32_t) AAX_eStemFormat_None == 0xFF9C0000u, "no stem format");
static_assert ((uint32_t) AAX_eStemFormat_Any == 0xFFFF0000u, "any stem format");

// Property ids of property maps.
enum AAX_EProperty : uint32_t
{
    // Ids are sparse: numbers between the listed ones name no property here.
    AAX_eProperty_NoID = 0,
    AAX_eProperty_ManufacturerID = 10,
    AAX_eProperty_ProductID = 11,
    AAX_eProperty_PlugInID_Native = 13,
    AAX_eProperty_PlugInID_AudioSuite = 14,
    AAX_eProperty_PlugInID_TI = 15,
    AAX_eProperty_CanBypass = 20,
    AAX_eProperty_NativeProcessProc = 36,       // pointer-valued: 36 to 42
    AAX_eProperty_NativeInstanceInitProc = 37,
    AAX_eProperty_NativeBackgroundProc = 38,
    AAX_eProperty_TIDLLFileName = 39,
    AAX_eProperty_TIProcessProc = 40,
    AAX_eProperty_TIInstanceInitProc = 41,
    AAX_eProperty_TIBackgroundProc = 42,
    AAX_eProperty_InputStemFormat = 51,
    AAX_eProperty_OutputStemFormat = 52,
    AAX_eProperty_AudioSuiteProcessingMode = 54,
    AAX_eProperty_Constraint_AlwaysProcess = 60,
    AAX_eProperty_Constraint_MultiMonoSupport = 61,
    AAX_eProperty_Constraint_DoNotApplyDefaultSettings = 62,
    AAX_eProperty_SupportsSaveRestore = 70,
    AAX_eProperty_SupportsSideChainInput = 80,
    AAX_eProperty_ObservesTransportState = 90,
    AAX_eProperty_Meter_Type = 100,
    AAX_eProperty_Meter_Orientation = 101,
    // Above every other id listed.
    AAX_eProperty_MaxID = 401
};

enum AAX_EMeterType : int32_t
{
    AAX_eMeterType_Input = 0,
    AAX_eMeterType_Output = 1,
    AAX_eMeterType_CLGain = 2,
    AAX_eMeterType_EGGain = 3,
    AAX_eMeterType_Analysis = 4,
    AAX_eMeterType_Other = 5
};

enum AAX_EMeterOrientation : int32_t
{
    AAX_eMeterOrientation_Default = 0,
    // Shares 0 with Default, so both names cannot appear as separate case labels in one switch.
    AAX_eMeterOrientation_BottomLeft = 0,
    AAX_eMeterOrientation_TopRight = 1
};

enum AAX_EHighlightColor : int32_t
{
    AAX_eHighlightColor_Red = 0,
    AAX_eHighlightColor_Blue = 1,
    AAX_eHighlightColor_Green = 2,
    AAX_eHighlightColor_Yellow = 3,
    // Not a colour: one past the last colour, equal to the count 4.
    AAX_eHighlightColor_Num
};

enum AAX_EViewContainer_Type : int32_t
{
    // 0 means no container type.
    AAX_eViewContainer_Type_NULL = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND = 3
};

// The flags are single bits and combine with |: Shift | Command is 0x9.
enum AAX_EModifiers : uint32_t
{
    AAX_eModifiers_None = 0,
    AAX_eModifiers_Shift = 1u << 0,
    AAX_eModifiers_Control = 1u << 1,
    AAX_eModifiers_Option = 1u << 2,
    // An alias of Option with the same bit, so the two cannot be told apart.
    AAX_eModifiers_Alt = AAX_eModifiers_Option,
    AAX_eModifiers_Command = 1u << 3,
    AAX_eModifiers_SecondaryButton = 1u << 4
};

enum AAX_EFrameRate : int32_t
{
    AAX_eFrameRate_Undeclared = 0,
    AAX_eFrameRate_24Frame = 1,
    AAX_eFrameRate_25Frame = 2,
    AAX_eFrameRate_2997NonDrop = 3,
    AAX_eFrameRate_2997DropFrame = 4,
    AAX_eFrameRate_30NonDrop = 5,
    AAX_eFrameRate_30DropFrame = 6,
    // 23.976 comes last at 7, not next to the 24-frame entry.
    AAX_eFrameRate_23976 = 7
};

enum AAX_EProcessingState : int32_t
{
    AAX_eProcessingState_None = 0,
    AAX_eProcessingState_StartPass = 1,
    AAX_eProcessingState_EndPass = 2,
    AAX_eProcessingState_BeginPassGroup = 3,
    AAX_eProcessingState_EndPassGroup = 4
};

// Notifications the host sends to the effect parameters and the GUI (four-character codes).
enum AAX_ENotificationEvent : AAX_CTypeID
{
    // Each code is built with AAX_FOURCC, so its first character sits in the top byte: 'A' is 0x41
    // in every one of them.
    AAX_eNotificationEvent_InsertPositionChanged = AAX_FOURCC ('A', 'I', 'P', 'c'),
    AAX_eNotificationEvent_TrackNameChanged = AAX_FOURCC ('A', 'T', 'N', 'c'),
    AAX_eNotificationEvent_EnteringOfflineMode = AAX_FOURCC ('A', 'O', 'n', 'm'),
    AAX_eNotificationEvent_ExitingOfflineMode = AAX_FOURCC ('A', 'O', 'f', 'm'),
    AAX_eNotificationEvent_SideChainBeingConnected = AAX_FOURCC ('A', 'S', 'C', 'c'),
    AAX_eNotificationEvent_SideChainBeingDisconnected = AAX_FOURCC ('A', 'S', 'C', 'd'),
    AAX_eNotificationEvent_ASProcessingState = AAX_FOURCC ('A', 'S', 'P', 's'),
    AAX_eNotificationEvent_ASPreviewState = AAX_FOURCC ('A', 'S', 'P', 'v'),  // 0x41535076
    AAX_eNotificationEvent_TransportStateChanged = AAX_FOURCC ('A', 'T', 'S', 'c')
};

static_assert (AAX_eNotificationEvent_ASPreviewState == 0x41535076u, "'ASPv'");

enum AAX_EParameterType : int32_t
{
    AAX_eParameterType_Discrete = 0,
    AAX_eParameterType_Continuous = 1
};

// Orientation bits of a parameter's control (a set: ORed together).
enum AAX_EParameterOrientationBits : int32_t
{
    AAX_eParameterOrientation_Default = 0,
    // Each zero-valued name is the default for its axis. Testing it with & always gives 0, so a
    // default shows only as the matching bit being clear.
    AAX_eParameterOrientation_BottomMinTopMax = 0,
    AAX_eParameterOrientation_TopMinBottomMax = 1 << 0,
    AAX_eParameterOrientation_LeftMinRightMax = 0,
    AAX_eParameterOrientation_RightMinLeftMax = 1 << 1,
    AAX_eParameterOrientation_RotarySingleDotMode = 0,
    // Boost/cut and wrap are separate bits, 4 and 8, so both can be set in one value.
    AAX_eParameterOrientation_RotaryBoostCutMode = 1 << 2,
    AAX_eParameterOrientation_RotaryWrapMode = 1 << 3,
    AAX_eParameterOrientation_RotaryLeftMinRightMax = 0,
    AAX_eParameterOrientation_RotaryRightMinLeftMax = 1 << 4
};
// A plain int32_t, so ORed combinations, which are not enumerators, can be stored without casts.
typedef int32_t AAX_EParameterOrientation;

// RightMinLeftMax 2 | TopMinBottomMax 1 | RotarySingleDotMode 0 | RotaryRightMinLeftMax 16 = 19 =
// 0x13.
static_assert ((AAX_eParameterOrientation_RightMinLeftMax | AAX_eParameterOrientation_TopMinBottomMax
                | AAX_eParameterOrientation_RotarySingleDotMode | AAX_eParameterOrientation_RotaryRightMinLeftMax) == 0x13,
               "an inverted parameter's orientation is 0x13");

// Who caused a value update (ignored by the library).
enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter = 1,
    AAX_eUpdateSource_Chunk = 2,
    AAX_eUpdateSource_Delay = 3
};

enum AAX_ESupportLevel : int32_t
{
    AAX_eSupportLevel_Uninitialized = 0,
    AAX_eSupportLevel_Unsupported = 1,
    AAX_eSupportLevel_Supported = 2,
    AAX_eSupportLevel_Disabled = 3,
    AAX_eSupportLevel_ByProperty = 4
};

enum AAX_EMIDINodeType : int32_t
{
    AAX_eMIDINodeType_LocalInput = 0,
    AAX_eMIDINodeType_LocalOutput = 1,
    AAX_eMIDINodeType_Global = 2,
    AAX_eMIDINodeType_Transport = 3
};

enum AAX_EResourceType : int32_t
{
    AAX_eResourceType_None = 0,
    AAX_eResourceType_PageTable = 1,
    AAX_eResourceType_PageTableDir = 2
};

enum AAX_EDataInPortType : int32_t
{
    AAX_eDataInPortType_Unbuffered = 0,
    AAX_eDataInPortType_Buffered = 1,
    AAX_eDataInPortType_Incremental = 2
};

// Option bits combine with |, and DefaultOptions (0) sets none.
enum AAX_EPrivateDataOptions : uint32_t
{
    AAX_ePrivateDataOptions_DefaultOptions = 0,
    AAX_ePrivateDataOptions_KeepOnReset = 1u << 0,
    AAX_ePrivateDataOptions_External = 1u << 1
};

// Curve kinds a host may ask the plug-in to draw (four-character codes).
enum AAX_ECurveType : AAX_CTypeID
{
    // None is 0, not a four-character code.
    AAX_eCurveType_None = 0,
    AAX_eCurveType_EQ = AAX_FOURCC ('A', 'X', 'e', 'q'),
    AAX_eCurveType_Dynamics = AAX_FOURCC ('A', 'X', 'd', 'y'),
    AAX_eCurveType_Reduction = AAX_FOURCC ('A', 'X', 'r', 'd')
};

// Block sizes a host may process, as powers of two.
enum AAX_EAudioBufferLength : int32_t
{
    // Each value is a base-2 exponent: 1 << 5 is 32 and 1 << 10 is 1024. Undefined is -1 and
    // stands for no length.
    AAX_eAudioBufferLength_Undefined = -1,
    AAX_eAudioBufferLength_1 = 0,
    AAX_eAudioBufferLength_32 = 5,
    AAX_eAudioBufferLength_64 = 6,
    AAX_eAudioBufferLength_1024 = 10,
    // An alias of the 1024 entry (10), not a separate size.
    AAX_eAudioBufferLength_Max = AAX_eAudioBufferLength_1024
};

// Procedure ids of the effect descriptor's AddProcPtr.
enum AAX_EProcPtrID : uint32_t
{
    kAAX_ProcPtrID_Create_EffectParameters = 0,
    kAAX_ProcPtrID_Create_EffectGUI = 1
};
// The typedef is unsigned 32-bit, matching the enum's underlying type.
typedef uint32_t AAX_CProcPtrID;

enum AAX_EComponentInstanceInitAction : int32_t
{
    AAX_eComponentInstanceInitAction_AddingNewInstance = 0,
    AAX_eComponentInstanceInitAction_RemovingInstance = 1,
    AAX_eComponentInstanceInitAction_ResetInstance = 2
};

// Plug-in categories (a set: ORed together). JUCE's build passes the numeric value.
enum AAX_EPlugInCategory : uint32_t
{
    // Categories combine with |: EQ | Dynamics is 3, and Effect at bit 13 is 8192.
    AAX_ePlugInCategory_None = 0,
    AAX_ePlugInCategory_EQ = 1u << 0,
    AAX_ePlugInCategory_Dynamics = 1u << 1,
    AAX_ePlugInCategory_PitchShift = 1u << 2,
    AAX_ePlugInCategory_Reverb = 1u << 3,
    AAX_ePlugInCategory_Delay = 1u << 4,
    AAX_ePlugInCategory_Modulation = 1u << 5,
    AAX_ePlugInCategory_Harmonic = 1u << 6,
    AAX_ePlugInCategory_NoiseReduction = 1u << 7,
    AAX_ePlugInCategory_Dither = 1u << 8,
    AAX_ePlugInCategory_SoundField = 1u << 9,
    AAX_ePlugInCategory_HWGenerators = 1u << 10,
    AAX_ePlugInCategory_SWGenerators = 1u << 11,
    AAX_ePlugInCategory_WrappedPlugin = 1u << 12,
    AAX_EPlugInCategory_Effect = 1u << 13
};

// Texts a host may ask a GUI for.
enum AAX_EPlugInStrings : int32_t
{
    // Selectors passed to the GUI's GetCustomLabel.
    AAX_ePlugInStrings_Analysis = 0,
    AAX_ePlugInStrings_MonoMode = 1,
    AAX_ePlugInStrings_File = 2,
    AAX_ePlugInStrings_ClipIndicator = 3
};
