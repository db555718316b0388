/*
 * Parses an answer's text; a parse error is recorded without ending the test, and the caller gets
 * null.
 */
#include "Json.h"

#include <gtest/gtest.h>

namespace vorlo::test {

rapidjson::Document parseJson(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    EXPECT_FALSE(doc.HasParseError()) << "not JSON: " << text;
    if (doc.HasParseError()) {
        doc.SetNull();
    }
    return doc;
}

} // namespace vorlo::test
