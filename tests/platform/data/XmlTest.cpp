/*
 * Checks an XML wrapper whose parse returns a document with a root element named "Document" that
 * holds the top-level element. Required lookups (node, att, innerData) throw errors whose text,
 * read back through errorOf, names the element asked and what it lacked. The queries has, hasNode
 * and nodes only report and do not throw.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/XmlDocument.h"
#include "platform/data/XmlElement.h"
#include "platform/system/PlatformError.h"
#include "support/ErrorText.h"

using platform::XmlDocument;

namespace {
} // namespace

TEST(Xml, RequiredLookupsNameWhatIsMissing) {
    auto doc = XmlDocument::parse("<map a=\"1\"><tileset/><tileset/><layer/></map>");
    auto root = doc->root();
    EXPECT_EQ(root.name(), "Document");
    auto map = root.node("map");
    EXPECT_EQ(map.att("a"), "1");
    EXPECT_EQ(map.nodes("tileset").size(), 2u);
    EXPECT_TRUE(map.hasNode("layer"));
    EXPECT_FALSE(map.has("b"));
    // The message names the element the lookup was called on: the root reports itself as Document,
    // and the map reports its own tag.
    EXPECT_EQ(errorOf([&] { root.node("world"); }), "Document is missing element world");
    EXPECT_EQ(errorOf([&] { map.att("width"); }), "map is missing attribute width");
    EXPECT_EQ(errorOf([&] { map.node("data"); }), "map is missing element data");
}

// innerData accepts plain text, with its whitespace kept verbatim, or a single CDATA section,
// where the whitespace around the section is dropped. An empty element is an error, and so is any
// child element or any text mixed with CDATA.
TEST(Xml, InnerDataIsTextOrOneCdataSection) {
    struct Case { const char* xml; const char* data; const char* error; };
    const Case cases[] = {
        {"<data>\n   AQID\n  </data>", "\n   AQID\n  ", nullptr},
        {"<data>  <![CDATA[x<y]]>\n</data>", "x<y", nullptr},
        {"<data><![CDATA[abc]]></data>", "abc", nullptr},
        {"<data/>", nullptr, "data does not have data"},
        {"<data>a<b/></data>", nullptr, "data does not only have data"},
        {"<data><b/></data>", nullptr, "data does not only have data"},
        {"<data>x<![CDATA[y]]></data>", nullptr, "data does not only have data"},
    };
    for (const auto& c : cases) {
        auto e = XmlDocument::parse(c.xml)->root().node("data");
        if (c.data) EXPECT_EQ(e.innerData(), c.data) << c.xml;
        else EXPECT_EQ(errorOf([&] { e.innerData(); }), c.error) << c.xml;
    }
}

// Unbalanced tags and empty input both throw platform::Error.
TEST(Xml, MalformedTextFailsAndEntitiesFromADtdAreNotExpanded) {
    EXPECT_THROW(XmlDocument::parse("<map><layer></map>"), platform::Error);
    EXPECT_THROW(XmlDocument::parse(""), platform::Error);
    auto doc = XmlDocument::parse(
        "<!DOCTYPE map [<!ENTITY x SYSTEM \"file:///etc/passwd\"><!ENTITY y \"boom\">]>"
        "<map a=\"&amp;&#65;\">&x;&y;</map>");
    auto map = doc->root().node("map");
    // Built-in and numeric references in attributes are expanded, so &amp;&#65; reads back as
    // "&A".
    EXPECT_EQ(map.att("a"), "&A");
    // Entities declared in the DTD are not expanded, so the inner data contains neither word that
    // the two declarations would bring in.
    EXPECT_EQ(map.innerData().find("root"), std::string::npos);
    EXPECT_EQ(map.innerData().find("boom"), std::string::npos);
}
