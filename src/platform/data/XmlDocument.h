#pragma once
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace platform {

class XmlElement;

// A parsed XML document. Parsing never reads a DTD nor resolves external or
// declared entities: only the five predefined entities and character
// references are expanded.
class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
public:
    // Parses text; malformed XML raises an error naming the fault and its offset.
    static std::shared_ptr<XmlDocument> parse(const std::string& text);

    // The document itself as an element named "Document"; its children are
    // the top-level elements.
    XmlElement root();

    const pugi::xml_document& doc() const { return _doc; }

    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

private:
    pugi::xml_document _doc;
};

} // namespace platform
