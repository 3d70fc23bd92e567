#pragma once
// The templates, controls and bitmaps of the hyperlink dialog and its pages
// in hyperlinkres.
namespace hyperlinks {

enum : unsigned {
  // The hyperlink dialog.
  kFrameTemplate = 102,
  kPageList = 1007,
  kDescriptionBox = 1043,
  kRemoveLinkButton = 1044,
  kSelectedLabel = 1048,
  kLinkedLabel = 1049,
  kFileWebIcon = 136,
  kViewIcon = 137,
  kEmailIcon = 138,

  // The file or web page.
  kFileWebTemplate = 129,
  kCategoryList = 1008,
  kRecentFilesList = 1032,
  kBrowseFileButton = 1033,
  kBrowseWebButton = 1034,
  kBrowseTargetButton = 1035,
  kRelativeCheck = 1038,
  kTypedLinksList = 1039,
  kBrowsedPagesList = 1041,
  kAddressBox = 1030,
  kFullPathBox = 1059,
  kConvertCheck = 1060,
  kRecentFilesIcon = 139,
  kBrowsedPagesIcon = 140,
  kTypedLinksIcon = 134,

  // The view page and the e-mail page.
  kViewTemplate = 130,
  kLocationTree = 1067,
  kEmailTemplate = 131,
  kEmailBox = 1053,
  kSubjectBox = 1055,
  kRecentEmailList = 1069,

  // The web browse dialog: its toolbar's commands, the favorites.
  kWebTemplate = 143,
  kWebAddress = 143,
  kWebProgress = 13002,
  kWebBrowser = 13003,
  kWebDoneButton = 13004,
  kBackButton = 1061,
  kForwardButton = 1062,
  kStopButton = 1063,
  kRefreshButton = 1064,
  kHomeButton = 1065,
  kFavoritesButton = 1066,
  kAddFavoriteCommand = 1070,
  kWebImages = 144,
  kWebHotImages = 145,

  // The drawing browser.
  kBrowserTemplate = 132,
  kBrowserTree = 1068,
};

}  // namespace hyperlinks
