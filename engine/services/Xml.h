#pragma once
// An XML reader with path queries, for documents that come from outside. The parser expands no
// external entities and reads no document type definitions, so a document can neither reach
// files nor grow itself; comments and processing instructions are kept as nodes of their own.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kd {

class XmlNode {
public:
    XmlNode() = default;
    bool valid() const { return node_ != nullptr; }
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    // Element: the text of everything inside it, in document order. Other nodes: their value.
    std::string innerText() const;
    std::string name() const;

private:
    friend class XmlDocument;
    explicit XmlNode(void* n) : node_(n) {}
    void* node_ = nullptr;  // a pugi::xml_node_struct
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // False, with one line in `why`, when the text is not well-formed XML.
    bool parse(std::string_view text, std::string& why);
    // Nodes selected by an XPath expression, in document order; empty for an expression that
    // does not compile or selects nothing.
    std::vector<XmlNode> select(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kd
