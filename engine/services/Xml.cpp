/*
 * Puts pugixml behind two small types, so that including Xml.h needs no pugixml header. The
 * document owns the parsed tree, and a node is a bare pointer into it, turned back into a pugixml
 * handle for each call. Parse comes first, then select, then the walk; a later parse or the
 * document's end leaves earlier nodes dangling.
 */
#include "engine/services/Xml.h"

#include <pugixml.hpp>

namespace kd {

namespace {
pugi::xml_node wrap(void* n) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n));
}
}  // namespace

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
XmlDocument::~XmlDocument() = default;

XmlNode XmlNode::firstChild() const {
    return XmlNode(wrap(node_).first_child().internal_object());
}

XmlNode XmlNode::nextSibling() const {
    return XmlNode(wrap(node_).next_sibling().internal_object());
}

std::string XmlNode::name() const {
    return wrap(node_).name();
}

std::string XmlNode::innerText() const {
    const pugi::xml_node n = wrap(node_);
    if (!n) return {};
    if (n.type() != pugi::node_element && n.type() != pugi::node_document) return n.value();
    // Iterative walk: a deeply nested element must not exhaust the stack.
    std::string out;
    pugi::xml_node cur = n.first_child();
    // Goes down first, then sideways, then up. For an element holding x, a child with y, then z,
    // the climb from y stops at the child, moves on to z and ends at n with xyz.
    while (cur && cur != n) {
        if (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata) out += cur.value();
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur != n && !cur.next_sibling()) cur = cur.parent();
        if (cur != n) cur = cur.next_sibling();
    }
    return out;
}

bool XmlDocument::parse(std::string_view text, std::string& why) {
    // Whitespace between elements is no node; comments and instructions are.
    const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
    const pugi::xml_parse_result r =
        impl_->doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!r) {
        why =
            std::string("not well-formed XML: ") + r.description() + " at offset " + std::to_string(r.offset);
        // A failed parse can leave a partial tree; dropping it keeps select from returning pieces
        // of it.
        impl_->doc.reset();
        return false;
    }
    return true;
}

std::vector<XmlNode> XmlDocument::select(const std::string& path) const {
    std::vector<XmlNode> out;
    try {
        const pugi::xpath_node_set set = impl_->doc.select_nodes(path.c_str());
        // A match on an attribute carries no node and is skipped.
        for (const pugi::xpath_node& x : set)
            if (x.node()) out.push_back(XmlNode(x.node().internal_object()));
    } catch (const std::exception&) {
        out.clear();  // a bad expression or no memory for the result: nothing selected
    }
    return out;
}

}  // namespace kd
