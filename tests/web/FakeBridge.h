#pragma once
// What the page would have received from the web build's C++ side, recorded for tests.
#include <cstdint>
#include <string>
#include <vector>

namespace bm::test {

struct PageCalls {
    int drawLists = 0;
    int shapePoints = 0; // points of the polygons and lines handed over
    int lastDrawCount = 0;
    struct Item {
        std::string text;
        bool fit = false;
        int id = 0; // an input field's
        std::string placeholder;
        std::vector<std::uint32_t> breaks;
    };
    std::vector<Item> items; // the texts and inputs of the last draw list
    std::vector<std::string> commits;
    std::vector<std::string> keptAside; // "key=value"
    std::vector<std::string> logs;
    std::vector<std::string> scenesLoaded;
    std::vector<std::string> scenesWaiting;
    std::vector<std::string> screenNames;
    std::vector<std::string> clipsHanded;
    std::vector<std::string> plays; // "channel clip"
    std::vector<std::string> urls;
    struct Http {
        int id;
        std::string method, url, headers, body;
    };
    std::vector<Http> http;
    void clear() { *this = PageCalls{}; }
};

PageCalls& pageCalls();

} // namespace bm::test
