// Every reason the program gives for a failed step, in the words the user
// reads. One list, so that the same failure is worded the same wherever it
// happens.
#pragma once

#include "platform/result.h"

namespace reason {

// Reading a file.
inline constexpr ReasonText missing{"no such file"};
inline constexpr ReasonText folder{"is a folder"};
inline constexpr ReasonText notAFile{"not a regular file"};
inline constexpr ReasonText unreadable{"cannot be read"};
inline constexpr ReasonText fileTooLarge{"larger than 256 MiB"};
inline constexpr ReasonText empty{"empty file"};

// Decoding a picture.
inline constexpr ReasonText unknownFormat{"not a PNG, JPEG or BMP picture"};
inline constexpr ReasonText truncated{"truncated"};
inline constexpr ReasonText corrupt{"corrupt data"};
inline constexpr ReasonText tooLarge{"too large"};
inline constexpr ReasonText notPng{"not a PNG file"};
// The decoded pixels may take 256 MiB: 89,478,485 RGB or 67,108,864 RGBA pixels.
inline constexpr ReasonText pngTooLarge{"too large: a PNG can have at most 89 million pixels, 67 million with transparency"};
inline constexpr ReasonText notJpeg{"not a JPEG file"};
inline constexpr ReasonText jpegUnsupportedColour{"unsupported colour space"};
inline constexpr ReasonText jpegTwelveBit{"a 12-bit JPEG (only 8-bit ones can be read)"};
inline constexpr ReasonText jpegTooManyScans{"more than 100 scans"};
inline constexpr ReasonText unsupportedBmp{"unsupported BMP variant"};
inline constexpr ReasonText corruptBmp{"unsupported or corrupt BMP"};

// Writing a file, and what the system says when it refuses.
inline constexpr ReasonText badPicture{"not an RGB or RGBA picture"};
inline constexpr ReasonText noFolder{"the folder does not exist"};
inline constexpr ReasonText permission{"permission denied"};
inline constexpr ReasonText readOnly{"read-only file system"};
inline constexpr ReasonText diskFull{"disk full"};
inline constexpr ReasonText cannotWrite{"cannot write"};

// Both.
inline constexpr ReasonText outOfMemory{"out of memory"};

// Drawing without a window shown; the subject says what is missing.
inline constexpr ReasonText nothingToDrawWith{
    "nothing to draw with: {}; run it under an X server, for example: xvfb-run -a layerfold --render frame.png"};

// Folders; the subject is the folder's path.
inline constexpr ReasonText noPicturesFolder{"no pictures folder"};
inline constexpr ReasonText noPicturesFolderAt{"no pictures folder {}"};
inline constexpr ReasonText notAFolder{"{} is not a folder"};
inline constexpr ReasonText cannotCreate{"cannot create {}"};
inline constexpr ReasonText noDataFolder{
    "layerfold: no data folder at {}; start Layerfold with the installed launcher (layerfold) or from the folder "
    "that holds data/, such as the repository root"};

}  // namespace reason
