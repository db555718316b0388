// The stored news and banner answers. The first byte picks which one the rest is; whatever it
// holds, the client starts with news of duration "1" only and banners of integer sponsors only.
#include "OnlineFuzzSetup.h"
#include "online/WebApiBrain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    onlineFuzzSetup();
    kite::Settings& store = kite::Settings::instance();
    const bool news = data[0] % 2 == 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    store.setString("STORED_NEWS_RESPONSE", news ? text : "{ \"news\" : []}");
    store.setString("STORED_BANNERS_RESPONSE", news ? "{ \"banners\" : []}" : text);
    const WebApiBrain brain;
    for (const News& n : brain.news()) {
        fuzzCheck(n.duration() == "1", "only news of duration 1 are listed");
        fuzzCheck(n.tickerText().size() <= n.title().size() + n.body().size() + 2,
                  "the ticker text is title and body");
    }
    fuzzCheck(news || brain.news().empty(), "banners give no news");
    fuzzCheck(!news || brain.banners().empty(), "news give no banners");
    return 0;
}
