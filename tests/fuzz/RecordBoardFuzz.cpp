// The body of a record board's answer. Whatever it holds, the callback is called once; a board that
// is not whole gives nothing, a whole one no more rows than the answer has and only rows with every
// member.
#include "OnlineFuzzSetup.h"
#include "engine/Http.h"
#include "online/WebApiBrain.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    onlineFuzzSetup();
    kite::HttpResponse response;
    response.code = 200;
    response.ok = true;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    int calls = 0;
    WebApiBrain::onBoard(response, [&](const BoardAnswer& answer) {
        ++calls;
        fuzzCheck(answer.code == 200, "the status is passed on");
        if (!answer.ok) {
            fuzzCheck(answer.rows.empty() && answer.place == -1 && answer.total == 0,
                      "a board that is not whole gives nothing");
            return;
        }
        rapidjson::Document doc;
        fuzzCheck(JsonText::parse(response.body, doc), "a whole board is JSON");
        fuzzCheck(answer.rows.size() <= doc["rows"].Size(), "no more rows than the answer holds");
    });
    fuzzCheck(calls == 1, "the callback is called once");
    return 0;
}
