// The web pages the main window's link buttons open. They live here, in one place, so a
// packager can point them elsewhere without touching the window.
#pragma once

namespace web_links {

// Where a user of this desktop gets updated packages.
inline constexpr char kDriverDownload[] = "https://www.debian.org/distrib/packages";
// The two social networks.
inline constexpr char kSocialFirst[] = "https://mastodon.social/explore";
inline constexpr char kSocialSecond[] = "https://bsky.app/";
// The community of gaming mouse users.
inline constexpr char kCommunity[] = "https://www.reddit.com/r/MouseReview/";

} // namespace web_links
