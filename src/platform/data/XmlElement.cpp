/*
 * Wraps pugixml nodes with lookups that either return a result or throw platform::Error naming the
 * element. A null node acts as an element with no children or attributes, and name() gives it an
 * empty name. Each element returned carries the same document reference, keeping the parse tree
 * alive.
 */
#include "platform/data/XmlElement.h"

#include "platform/data/XmlDocument.h"
#include "platform/system/PlatformError.h"

namespace platform {

namespace {
// Blank means only space, tab, CR or LF, and an empty text counts as blank.
bool isBlank(const char* s) {
    for (; *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
    return true;
}
} // namespace

std::string XmlElement::name() const {
    if (!_node) return "";
    if (isDocument()) return "Document";
    return _node.name();
}

XmlElement XmlElement::node(const std::string& child) const {
    pugi::xml_node n = _node ? _node.child(child.c_str()) : pugi::xml_node();
    if (!n) throw Error(name() + " is missing element " + child);
    return XmlElement(_doc, n);
}

bool XmlElement::hasNode(const std::string& child) const {
    return _node && _node.child(child.c_str());
}

std::vector<XmlElement> XmlElement::nodes(const std::string& child) const {
    std::vector<XmlElement> out;
    if (!_node) return out;
    // next_sibling with the name skips other elements, so only the named children are collected.
    for (pugi::xml_node n = _node.child(child.c_str()); n; n = n.next_sibling(child.c_str()))
        out.emplace_back(_doc, n);
    return out;
}

bool XmlElement::has(const std::string& attribute) const {
    return _node && _node.attribute(attribute.c_str());
}

std::string XmlElement::att(const std::string& attribute) const {
    pugi::xml_attribute a = _node ? _node.attribute(attribute.c_str()) : pugi::xml_attribute();
    if (!a) throw Error(name() + " is missing attribute " + attribute);
    return a.value();
}

std::string XmlElement::innerData() const {
    pugi::xml_node first = _node ? _node.first_child() : pugi::xml_node();
    if (!first) throw Error(name() + " does not have data");
    // A single text or CDATA child is returned as written, white space included.
    if (!first.next_sibling()) {
        if (first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata)
            throw Error(name() + " does not only have data");
        return first.value();
    }
    // Several children: only one CDATA section with blank text around it.
    pugi::xml_node cdata;
    // The first CDATA is kept; a second one, an element or non-blank text throws. So "\n
    // <![CDATA[x]]>\n" gives "x".
    for (pugi::xml_node n = first; n; n = n.next_sibling()) {
        if (n.type() == pugi::node_cdata && !cdata) cdata = n;
        else if (!(n.type() == pugi::node_pcdata && isBlank(n.value()))) throw Error(name() + " does not only have data");
    }
    if (!cdata) throw Error(name() + " does not only have data");
    return cdata.value();
}

} // namespace platform
