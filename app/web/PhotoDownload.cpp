#include "app/web/PhotoDownload.h"

#include <emscripten.h>

#include <system_error>

namespace rubble {

bool offerDownload(const std::filesystem::path& staged, std::string& error) {
    const std::string path = staged.string();
    const int offered = EM_ASM_INT(
        {
            try {
                const path = UTF8ToString($0);
                const bytes = FS.readFile(path);
                const url = URL.createObjectURL(new Blob([bytes], {type : 'image/png'}));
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
        },
        path.c_str());
    std::error_code ec;
    std::filesystem::remove(staged, ec);
    if (!offered) error = "the browser did not take the download";
    return offered != 0;
}

}  // namespace rubble
