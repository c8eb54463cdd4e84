#pragma once
// Test support for the services: a fresh resource root to write small data files into,
// served by a repository that stands in for g_resources.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/KCResourceManager.h"
#include "tests/support/TempRoot.h"

namespace KAV::testing {

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder = root.Path();
        repository = std::make_unique<KCResourceManager>(paths);
        m_previous = g_resources;
        g_resources = repository.get();
    }
    void TearDown() override
    {
        g_resources = m_previous;
        repository.reset();
    }

    TempRoot root;
    std::unique_ptr<KCResourceManager> repository;

private:
    KCResourceManager* m_previous = nullptr;
};

// An XML document parsed from text (the test fails when it does not parse).
inline pugi::xml_node ParseInto(pugi::xml_document& document, const std::string& text)
{
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    return document.document_element();
}

} // namespace KAV::testing
