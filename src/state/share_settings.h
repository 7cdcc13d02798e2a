#pragma once

// The application's product name, the subject of every share.
inline constexpr const char* kProductName = "Unbroken";

// The game's own store page: the end of every share text and where "rate" leads.
inline constexpr const char* kStorePageUrl =
    "https://play.google.com/store/apps/details?id=com.quillon.unbroken";
