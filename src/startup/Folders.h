#pragma once

#include <string>
#include <vector>

namespace kalv
{

struct Module1;

// Folder texts are file-system paths in UTF-8, each ending in "/"; file names are built by
// appending a relative name.

// The folder that holds the executable, followed by "/": the program folder `path`, with the bytes
// the file system has for it. Never the working directory, so the program finds its files wherever
// it is started from.
std::string programFolder();

// The local media folder of a local installation (werk 9): "KalvPhotoN/" beside the data folder,
// resolved against `path`. The start-up stores it in photoInt.
std::string localPhotoInt(const Module1& m);

// A name built on photoInt as a path to open: a relative one (a local installation) is taken
// against `path`, never against the working directory.
std::string localFile(const Module1& m, const std::string& name);

// Sets photo = path + "KalvPhoto/", pdatum to the placeholder " -  ??  - " and Upnr to the last
// five of the first 23 bytes of "1LastUpdate.txt". False when that file cannot be opened (Upnr
// then keeps its value and the placeholder portrait is not shown).
bool KalvPhoto(Module1& m);

// The placeholder portrait in the data folder.
std::string placeholderPortrait(const Module1& m);

struct NewMembersList {
    bool found = false; // "KalvNew.txt" exists in the local media folder
    std::vector<std::string> rows; // its lines as bytes; an empty file gives one empty row
};

// The local installation's start: copies the media list "KalvList.txt" from the local media
// folder into the data folder (through a temporary file, so the data folder keeps its old list
// when the source is missing, a link, or cannot be copied), then reads the new-members list "KalvNew.txt"
// in place. Sets NewUp when that list exists; the window shows the rows and enables its NEW button.
NewMembersList omweg(Module1& m);

// Lines of a text file's bytes, split at CR, LF or CR LF. The end test follows each read, so an
// empty file gives one empty line and a final line end adds none.
std::vector<std::string> textFileLines(const std::string& bytes);

} // namespace kalv
