// What lenscalc-cli says about itself: the one-screen --help, and the topics
// of "lenscalc-cli help TOPIC" that hold the detail.
#pragma once

#include <span>
#include <string_view>

// The --help text: the usage, then each command and each option on one line
// with an example, in at most 24 lines of at most 80 characters.
std::string_view UsageText() noexcept;

struct HelpTopic {
  std::string_view name;     // "batch"
  std::string_view summary;  // one line for the list of topics
  std::string_view text;     // the topic, lines ending in newlines
};

// Every topic, in the order "lenscalc-cli help" lists them. A new topic is
// one more row in help.cpp.
std::span<const HelpTopic> HelpTopics() noexcept;

// The topic of that name, or null.
const HelpTopic* FindHelpTopic(std::string_view name) noexcept;
