/*
 * Offers a file from the page's in-memory file system to the browser as a download, and answers
 * false in a build without Emscripten.
 */
#include "engine/Download.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kite {

bool Download::offer(const std::string& path) {
#ifdef __EMSCRIPTEN__
    // The page's own link to a copy of the file's bytes, clicked once and let go of.
    return EM_ASM_INT(
               {
                   try {
                       // A file that cannot be read makes FS.readFile throw, which ends in the
                       // catch below and comes back as false.
                       const path = UTF8ToString($0);
                       const bytes = FS.readFile(path);
                       const url = URL.createObjectURL(new Blob([bytes], {
                           type:
                               "application/octet-stream"
                       }));
                       const link = document.createElement("a");
                       link.href = url;
                       // Without a slash lastIndexOf gives -1, so the whole name stays; "/a/b.dat"
                       // gives "b.dat".
                       link.download = path.substring(path.lastIndexOf("/") + 1);
                       document.body.appendChild(link);
                       link.click();
                       link.remove();
                       // The browser may still be reading the blob after click() returns, so its
                       // URL is kept for 60000 ms.
                       setTimeout(
                           function() { URL.revokeObjectURL(url); }, 60000);
                       return 1;
                   } catch (e) {
                       return 0;
                   }
               },
               path.c_str()) != 0;
#else
    (void)path;
    return false;
#endif
}

} // namespace kite
