#pragma once

// Sizes the card's construction and its header fitting share.
namespace videoviewmetrics {
constexpr int actionButtonSize = 24;
constexpr int badgeMinimumWidth = 24;
} // namespace videoviewmetrics
