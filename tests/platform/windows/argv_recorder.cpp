// Writes the working folder and the words it was started with, one a line in UTF-8, to the file
// named by OSTAVEL_RECORD, then stays alive for OSTAVEL_LINGER_MS milliseconds (if set).

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const wchar_t* record = _wgetenv(L"OSTAVEL_RECORD");
    if (record != nullptr) {
        wchar_t folder[MAX_PATH * 4];
        GetCurrentDirectoryW(MAX_PATH * 4, folder);
        std::string text = utf8(folder) + "\n";
        for (int i = 1; i < argc; ++i) text += utf8(argv[i]) + "\n";
        std::wstring partial = std::wstring(record) + L".partial";
        if (FILE* out = _wfopen(partial.c_str(), L"wb")) {
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
            MoveFileExW(partial.c_str(), record, MOVEFILE_REPLACE_EXISTING);
        }
    }
    if (const wchar_t* linger = _wgetenv(L"OSTAVEL_LINGER_MS")) Sleep(static_cast<DWORD>(_wtoi(linger)));
    return 0;
}
