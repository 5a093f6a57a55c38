// The three web addresses the menus open: the maker's developer page on the app store, the game's
// store page (also the link the share button hands out) and the privacy-policy page.
#pragma once

#include <string>

struct WebLinks {
    std::string developerPage = "https://play.google.com/store/apps/developer?id=Velmora+Studio";
    std::string storePage = "https://play.google.com/store/apps/details?id=com.velmora.game";
    std::string privacyPage = "https://velmora.example.com/privacy-policy.html";
};

const WebLinks& webLinks();
// Replaces the addresses (the desktop program or a build may configure its own).
void setWebLinks(WebLinks links);
