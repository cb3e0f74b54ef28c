#pragma once
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace platform {

class XmlDocument;

// One element of a parsed document (or the document itself, named
// "Document"). Keeps its document alive. Required lookups fail with texts
// naming the element and what it lacks.
class XmlElement {
public:
    XmlElement() = default;
    XmlElement(std::shared_ptr<const XmlDocument> doc, pugi::xml_node node) : _doc(std::move(doc)), _node(node) {}

    explicit operator bool() const { return static_cast<bool>(_node); }
    bool isDocument() const { return _node.type() == pugi::node_document; }

    // "Document" for the document, else the element's name.
    std::string name() const;

    // The first child element of that name; missing: "<name> is missing element <child>".
    XmlElement node(const std::string& child) const;
    bool hasNode(const std::string& child) const;
    // Every child element of that name, in document order.
    std::vector<XmlElement> nodes(const std::string& child) const;

    bool has(const std::string& attribute) const;
    // The attribute's text; missing: "<name> is missing attribute <attribute>".
    std::string att(const std::string& attribute) const;

    // The element's text: text alone, or one CDATA section with only white
    // space around it. Otherwise "<name> does not have data" (nothing inside)
    // or "<name> does not only have data" (elements or mixed content).
    std::string innerData() const;

private:
    std::shared_ptr<const XmlDocument> _doc;
    pugi::xml_node _node;
};

} // namespace platform
