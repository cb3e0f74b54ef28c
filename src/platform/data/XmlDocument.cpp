#include "platform/data/XmlDocument.h"

#include "platform/data/XmlElement.h"
#include "platform/system/PlatformError.h"

namespace platform {

std::shared_ptr<XmlDocument> XmlDocument::parse(const std::string& text) {
    auto doc = std::make_shared<XmlDocument>();
    // Keep white-space text (a data element's inner text is taken as written)
    // and CDATA; the DOCTYPE is skipped, never interpreted.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata;
    pugi::xml_parse_result r = doc->_doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!r) throw Error(std::string("XML parse error: ") + r.description() + " at offset " + std::to_string(r.offset));
    return doc;
}

XmlElement XmlDocument::root() { return XmlElement(shared_from_this(), _doc); }

} // namespace platform
