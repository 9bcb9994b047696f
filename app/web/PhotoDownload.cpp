#include "app/web/PhotoDownload.h"

#include <emscripten.h>

#include <system_error>

// The page saves the file through a link to it that is clicked at once; 1 when the browser took it.
// clang-format off
EM_JS(int, rubble_offer_download, (const char* file), {
    try {
        const path = UTF8ToString(file);
        const bytes = FS.readFile(path);
        const url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
        const link = document.createElement('a');
        link.href = url;
        link.download = path.substring(path.lastIndexOf('/') + 1);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 10000);
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace rubble {

bool offerDownload(const std::filesystem::path& staged, std::string& error) {
    const bool offered = rubble_offer_download(staged.string().c_str()) != 0;
    std::error_code ec;
    std::filesystem::remove(staged, ec);
    if (!offered) error = "the browser did not take the download";
    return offered;
}

}  // namespace rubble
