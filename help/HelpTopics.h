#pragma once
// The pages of ORV.HLP the programs ask for, one topic each, with the
// keyword that finds the page. Help is asked for by topic only, so that a
// test can find every keyword the code uses in help/ORV.HLP.src.
#include <array>
#include <cstddef>
#include <string_view>

namespace orv {

enum class HelpTopic {
  Viewer,
  Editor,
  Flags,
  Attributes,
  UserList,
  ListDestination,
  Find,
  Criteria,
  Validate,
  LastRead,
  Calls,
  FlagSearch,
  SpecialParameters,
  ProgramInfo,
  Pack,
  Sort,
  TopTen,
  Statistics,
  Setup,
  Colours,
  Count,
};

struct HelpTopicPage {
  HelpTopic topic;
  std::string_view keyword;
};

// In the order of the topics: a topic left out fails the check below.
inline constexpr std::array<HelpTopicPage, static_cast<std::size_t>(HelpTopic::Count)> kHelpTopicPages{{
    {HelpTopic::Viewer, "001"},
    {HelpTopic::Editor, "002"},
    {HelpTopic::Flags, "003"},
    {HelpTopic::Attributes, "004"},
    {HelpTopic::UserList, "005"},
    {HelpTopic::ListDestination, "005_01"},
    {HelpTopic::Find, "006"},
    {HelpTopic::Criteria, "006_01"},
    {HelpTopic::Validate, "VALIDATE"},
    {HelpTopic::LastRead, "007"},
    {HelpTopic::Calls, "008"},
    {HelpTopic::FlagSearch, "009"},
    {HelpTopic::SpecialParameters, "011"},
    {HelpTopic::ProgramInfo, "013"},
    {HelpTopic::Pack, "021"},
    {HelpTopic::Sort, "022"},
    {HelpTopic::TopTen, "023"},
    {HelpTopic::Statistics, "024"},
    {HelpTopic::Setup, "SETUP"},
    {HelpTopic::Colours, "COLOURS"},
}};

constexpr bool TopicsInOrder() {
  for (std::size_t i = 0; i < kHelpTopicPages.size(); ++i) {
    if (kHelpTopicPages[i].topic != static_cast<HelpTopic>(i) || kHelpTopicPages[i].keyword.empty()) return false;
  }
  return true;
}
static_assert(TopicsInOrder(), "every help topic has its keyword, in the order of the topics");

constexpr std::string_view TopicKeyword(HelpTopic topic) {
  return kHelpTopicPages[static_cast<std::size_t>(topic)].keyword;
}

}  // namespace orv
