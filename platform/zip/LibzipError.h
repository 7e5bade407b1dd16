// Maps libzip's error codes onto the zip result codes (internal to the zip library).
#pragma once

#include <zip.h>

#include <cerrno>
#include <string>

#include "platform/zip/ZipError.h"

namespace m44::zip::detail {

inline int CodeForSystemError(int sysErr, int otherwise) {
    return (sysErr == ENOSPC || sysErr == EDQUOT || sysErr == EFBIG) ? zipDiskFull : otherwise;
}

// `writing` tells whether the failure happened while creating an archive, where open and
// write errors concern the output rather than a damaged input.
inline int CodeForLibzipError(int zipErr, int sysErr, bool writing) {
    // While an archive is written, a full disk may surface as any of libzip's write, seek or
    // close errors; the system's error it carries tells the cause.
    if (writing && zipErr != ZIP_ER_OK && CodeForSystemError(sysErr, zipOk) == zipDiskFull)
        return zipDiskFull;
    switch (zipErr) {
        case ZIP_ER_OK:
            return zipOk;
        case ZIP_ER_NOENT:
            return zipFileNotFound;
        case ZIP_ER_MEMORY:
            return zipOutOfMemory1;
        case ZIP_ER_EOF:
            return zipUnexpectedEof;
        case ZIP_ER_NOZIP:
        case ZIP_ER_INCONS:
        case ZIP_ER_COMPRESSED_DATA:
        case ZIP_ER_ZLIB:
            return zipStructureError;
        case ZIP_ER_CRC:
            return zipBadCrc;
        case ZIP_ER_COMPNOTSUPP:
            return zipUnknownCompression;
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_ENCRNOTSUPP:
            return zipEncryptedSkipped;
        case ZIP_ER_WRONGPASSWD:
            return zipBadDecryptCode;
        case ZIP_ER_MULTIDISK:
            return zipVolumeItem;
        case ZIP_ER_CANCELLED:
            return zipAppCancelled;
        case ZIP_ER_OPEN:
            return sysErr == ENOENT ? zipFileNotFound
                                    : (writing ? zipCreateOutputError : zipOpenOutputError);
        case ZIP_ER_TMPOPEN:
        case ZIP_ER_WRITE:
        case ZIP_ER_RENAME:
        case ZIP_ER_CLOSE:
            return CodeForSystemError(sysErr, zipCreateOutputError);
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
            return writing ? zipOtherError : zipUnexpectedEof;
        default:
            return zipOtherError;
    }
}

inline ZipResult FromLibzip(zip_error_t* err, bool writing, const std::string& what) {
    ZipResult r;
    r.code = CodeForLibzipError(zip_error_code_zip(err), zip_error_code_system(err), writing);
    r.detail = what + ": " + zip_error_strerror(err);
    return r;
}

}  // namespace m44::zip::detail
