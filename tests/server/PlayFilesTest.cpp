/*
 * Serves files from a temporary folder through PlayFiles and checks the answers without a running
 * server. A request is a path, the Accept-Encoding value and the If-None-Match value; the result
 * is empty when there is nothing to serve. The fixture writes originals and gzip copies with
 * different contents, so the body of an answer tells which of the two was read.
 */
#include "PlayFiles.h"
#include "SecurityHeaders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using vorlo::server::HttpResponse;
using vorlo::server::PlayFiles;
using vorlo::test::TempDir;

namespace {

// Gives the first value under exactly this name, or an empty string when there is none, which is
// how the tests check that a header is absent.
std::string header(const HttpResponse& r, const std::string& name) {
    for (const auto& [n, v] : r.headers) {
        if (n == name) {
            return v;
        }
    }
    return "";
}

class PlayFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        write("index.html", "<!doctype html>");
        write("index.html.gz", "GZ-PAGE");
        write("vorlo.wasm", "WASM");
        write("vorlo.wasm.gz", "GZ-WASM");
        write("vorlo.data", "DATA");
    }
    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // the next get(); an existing file is replaced.
        std::ofstream(dir.path() + "/" + name, std::ios::binary) << bytes;
    }
    TempDir dir;
};

TEST(PlayFilesGzipTest, AcceptEncodingLetsGzipThroughUnlessItsQIsZero) {
    struct Case {
        const char* value;
        bool gzip;
    };
    const Case cases[] = {
        {"gzip", true},
        {"gzip, deflate, br", true},
        {"br;q=1.0, GZip;q=0.5", true},
        {"gzip;q=0.001", true},
        {"", false},
        {"deflate, br", false},
        {"gzip;q=0", false},
        {"gzip; q=0.000", false},
        {"x-gzip2", false},
        {"identity", false},
    };
    // Names are compared whole and without regard to case: GZip counts, x-gzip2 does not. A q of
    // 0.001 is enough, 0.000 is not.
    for (const Case& c : cases) {
        EXPECT_EQ(PlayFiles::acceptsGzip(c.value), c.gzip) << c.value;
    }
}

TEST_F(PlayFilesTest, TheGzipCopyGoesToThoseWhoAcceptItWithTheOriginalsType) {
    PlayFiles files(dir.path());
    struct Case {
        const char* path;
        const char* accept;
        const char* body;
        const char* type;
        bool zipped;
    };
    const Case cases[] = {
        {"", "gzip", "GZ-PAGE", "text/html; charset=utf-8", true},
        {"vorlo.wasm", "gzip, br", "GZ-WASM", "application/wasm", true},
        {"vorlo.wasm", "br", "WASM", "application/wasm", false},
        // No gzip copy: the file itself.
        {"vorlo.data", "gzip", "DATA", "application/octet-stream", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " / " + c.accept);
        std::optional<HttpResponse> r = files.get(c.path, c.accept, "");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->body, c.body);
        EXPECT_EQ(r->contentType, c.type);
        EXPECT_EQ(header(*r, "Content-Encoding"), c.zipped ? "gzip" : "");
        // Vary is expected even where the original was sent, because a cache must not hand one
        // client's encoding to another.
        EXPECT_EQ(header(*r, "Vary"), "Accept-Encoding");
        EXPECT_EQ(header(*r, "Cache-Control"), "no-cache");
        EXPECT_STREQ(r->securityLines, vorlo::server::SecurityHeaders::kGameLines);
    }
    for (const char* missing : {"nothing.js", "../index.html", ".hidden", "vorlo.wasm/"}) {
        EXPECT_FALSE(files.get(missing, "gzip", "")) << missing;
    }
}

TEST_F(PlayFilesTest, AKnownTagAnswersNotModifiedAndAChangedFileANewTag) {
    PlayFiles files(dir.path());
    const std::string tag = header(*files.get("vorlo.wasm", "", ""), "ETag");
    ASSERT_FALSE(tag.empty());
    EXPECT_NE(header(*files.get("vorlo.wasm", "gzip", ""), "ETag"), tag)
        << "the gzip copy has a tag of its own";
    // The tag matches alone, inside a list, with the weak prefix W/, and through the star that
    // stands for whatever version exists.
    for (const std::string& ifNoneMatch : {tag, "\"other\", " + tag, "W/" + tag, std::string("*")}) {
        SCOPED_TRACE(ifNoneMatch);
        std::optional<HttpResponse> r = files.get("vorlo.wasm", "", ifNoneMatch);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 304);
        EXPECT_TRUE(r->body.empty());
        EXPECT_EQ(header(*r, "ETag"), tag);
    }
    EXPECT_EQ(files.get("vorlo.wasm", "", "\"other\"")->status, 200);
    // The same PlayFiles object must notice the change on disk; the old tag then no longer
    // matches, and the answer is the whole new file.
    write("vorlo.wasm", "WASM, rebuilt");
    const std::optional<HttpResponse> fresh = files.get("vorlo.wasm", "", tag);
    EXPECT_EQ(fresh->status, 200);
    EXPECT_EQ(fresh->body, "WASM, rebuilt");
    EXPECT_NE(header(*fresh, "ETag"), tag);
}

} // namespace
