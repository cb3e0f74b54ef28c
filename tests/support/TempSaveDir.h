#pragma once
#include <string>

namespace testsupport {

// A fresh temporary folder used as the local store for one test: sets the
// save-folder environment variable, forgets records opened before, and
// removes the folder again at the end.
class TempSaveDir {
public:
    TempSaveDir();
    ~TempSaveDir();
    TempSaveDir(const TempSaveDir&) = delete;
    TempSaveDir& operator=(const TempSaveDir&) = delete;

    const std::string& path() const { return _path; } // ends with "/"
    // Forgets the opened records, as a new run of the program would; the
    // queued writes land first, as the writer drains its queue at exit.
    void newRun() const;

private:
    std::string _path;
};

} // namespace testsupport
