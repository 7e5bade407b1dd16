// Public enumerations and records of the project services library: result codes,
// operation modes, data styles, brands, and the data-file records.
#pragma once

#include <string>

namespace m44::ps {

// The unit system a project of the older library keeps.
enum UnitOfMeasure : int { nENGLISH = 0, nMETRIC = 1 };

enum eProjectReturnCode : long {
    RETURN_ERROR = 0,
    RETURN_OK = -1,
    RETURN_USER_CANCEL = -2,
};

enum eProjectOperationMode : long {
    SELECT_MODE = 0,
    OPEN_MODE = 1,
    DELETE_MODE = 2,
    SAVE_MODE = 3,
    ARCHIVE_MODE = 4,
    EXPORT_PREV_MODE = 5,
    RETRIEVE_PREV_MODE = 6,
};

enum eDataStyle : int {
    NO_DATA = 0,
    PROJECT_SUPPORT = 2,
    TAG_SUPPORT = 4,
};

enum eOSType : int {
    osWin32s = 0,
    osWindows95 = 1,
    osWindowsNT = 2,
};

enum eBrandType : int {
    TARVEK = 0,
    VESKO = 1,
    ORNEVA = 2,
    KULLAR = 3,
    Export = 0,
};

enum eNetError : long {
    NO_ERROR = 0,
    ERROR_MORE_DATA = 234,
    ERROR_NO_NETWORK = 1222,
    ERROR_NOT_LOGGED_ON = 1245,
    ERROR_NO_NET_OR_BAD_PATH = 1203,
    ERROR_NOT_CONNECTED = 2250,
    ERROR_EXTENDED_ERROR = 1208,
};

enum eTagDialogModes : int {
    dm_TAG_SELECT = 0,
    dm_TAG_OPEN = 1,
    dm_TAG_DELETE = 2,
};

// One data file of a program (or of the project level, designation "XXXYY").
struct FileSpecType {
    std::string sFileName;
    bool bRequiredFlag = false;
    bool bVerifyFlag = false;
    bool bArchiveFlag = false;
    bool bEraseFlag = false;
    int nCreateMethod = 0;
    std::string sSourceFileName;
};

// One program registered in the installation.
struct InstalledAppType {
    std::string sPdsg;
    std::string sName;
    std::string sVersion;  // "##0.0"
    int nDataStyle = 0;
};

// The pseudo designation of the files and settings that all programs share.
inline constexpr const char* kSharedPdsg = "XXXYY";

}  // namespace m44::ps
