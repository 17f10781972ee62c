#pragma once

#include "services/ResourceFile.h"

// The built-in pictures, one accessor each, by resource id. An accessor loads its picture on the
// first call and hands out the same shared picture on every later call; callers never change it.
// A missing picture gives nothing (use it through Checked), and the next call tries again.
// Pictures with a mask accessor carry that mask in their transparency; the tool and item icons,
// the no-file and damaged-file icons, the form pictures and the design previews hold their image
// in the left half and its grey mask in the right half, for the picture processor to combine.

// Property inspector: shape of a closed section's disclosure arrow
ResourceFile::Picture picPropertiesSection();

// Property inspector: background of a section header, stretched to the inspector's width and drawn from one
// pixel above the header's top
ResourceFile::Picture picPropertiesSectionBack();

// Property inspector: shape of an open section's disclosure arrow, made into the ArrowSelected picture in
// the same way
ResourceFile::Picture picPropertiesSectionSelected();

// Property inspector: the check box of a row that has one, a 2 by 2 grid of 16-pixel cells: left column
// unchecked, right column checked
ResourceFile::Picture picPropertyCheckbox();

// Editor canvas: drawn instead of the resize handles around a selected page item whose Locked value is true,
// at the corners of its frame and at the middles of its sides longer than 9 pixels
ResourceFile::Picture picLockedSelection();

// Tool palette: the arrows of the paged tool strip in a 2 by 2 grid of equal quarters: left column the
// previous-page arrow (drawn at x 1), right column the next-page arrow (drawn right of the last shown tool)
ResourceFile::Picture picToolsNavigation();

// Tool palette: face of one tool cell, two states stacked: upper half plain, lower half for the tool under
// the mouse
ResourceFile::Picture picTools();

// Tool palette: icon of the page-area tool
ResourceFile::Picture picToolIconArea();

// Editor canvas: ruler art, three 17 by 17 tiles stacked: the corner at y 0, the vertical-ruler tile at y 17
// (stretched down the left ruler), the horizontal-ruler tile at y 34 (stretched along the top ruler)
ResourceFile::Picture picRuler();

// Editor canvas: tile repeated over the canvas behind the shown page or template area, starting at (17, 17),
// right of and below the rulers
ResourceFile::Picture picTransparentBackground();

// Page list: the group rows of the page templates and of the area templates
ResourceFile::Picture picIconFolder();

// Page list: page rows
ResourceFile::Picture picIconFile();

// Page list: template page rows
ResourceFile::Picture picIconTemplateFile();

// mask of picIconWeb
ResourceFile::Picture picIconWebMask();

// mask of picIconFolder
ResourceFile::Picture picIconFolderMask();

// mask of picIconFile and picIconTemplateFile
ResourceFile::Picture picIconFileMask();

// Page list: the start-page row
ResourceFile::Picture picIconWeb();

// Page list: template area rows
ResourceFile::Picture picIconTemplateArea();

// mask of picIconTemplateArea
ResourceFile::Picture picIconTemplateAreaMask();

// Page list: rows of alias pages
ResourceFile::Picture picIconAlias();

// mask of picIconAlias
ResourceFile::Picture picIconAliasMask();

// Property inspector: icon of a message row, drawn one pixel left of and one pixel below the row's top left
// corner
ResourceFile::Picture picPropertyMessage();

// Property inspector: pop-up row art, two rows of 23 pixels (y 23 for an active row, y 0 for an inactive
// one), each a 23-pixel left cap, a one-pixel middle column at x 23 stretched to the row's width, and a
// 23-pixel right cap at the picture's right edge
ResourceFile::Picture picPropertyPopupmenu();

// Property inspector: the file row's picture button, a 2 by 2 grid of equal quarters: left column while the
// row has no file, right column once a file is chosen
ResourceFile::Picture picPropertyFile();

// Property inspector: button row art, laid out like picPropertyPopupmenu with 12-pixel caps (middle column
// at x 12)
ResourceFile::Picture picPropertyButton();

// Application services: face of the percentage pop-up (the document window's zoom control), drawn at its top
// left into the control's buffer picture on every refresh
ResourceFile::Picture picPercentPopupDisabled();

// Tool palette: icon of the shape tool
ResourceFile::Picture picToolIconShape();

// Tool palette: icon of the picture tool
ResourceFile::Picture picToolIconPicture();

// Picture, counter and gallery items: the placeholder for a missing picture file, stored as the item's Icon
// picture (a masked copy taken when the item is created)
ResourceFile::Picture picIconNoFile();

// Tool palette: icon of the frame tool
ResourceFile::Picture picToolIconFrame();

// Media library: a masked copy of it is given as the picture of a media entry whose data does not yield a
// picture
ResourceFile::Picture picIconFileDamaged();

// Tool palette: icon of the navigation-menu tool
ResourceFile::Picture picToolIconMenu();

// Tool palette: icon of the media tool
ResourceFile::Picture picToolIconMedia();

// Tool palette: icon of the code tool
ResourceFile::Picture picToolIconCode();

// Tool palette: icon of the counter tool
ResourceFile::Picture picToolIconCounter();

// Tool palette: icon of the text tool
ResourceFile::Picture picToolIconText();

// Property inspector: separator row background, a one-pixel-wide column stretched over the row
ResourceFile::Picture picPropertiesSeperatorBack();

// Application services: face of a small button, drawn at its top left before its icon and caption
ResourceFile::Picture picMiniButton();

// Icon of the small remove buttons: document window (remove page), meta-tag dialog, font-template dialog,
// alternative-font dialog, form element dialog (remove option)
ResourceFile::Picture picIconDelete();

// mask of picIconDelete
ResourceFile::Picture picIconDeleteMask();

// Icon of the small add buttons: document window (add page), meta-tag dialog, font-template dialog,
// alternative-font dialog, form element dialog (add option)
ResourceFile::Picture picIconAdd();

// mask of picIconAdd
ResourceFile::Picture picIconAddMask();

// Icon of the small duplicate buttons: document window (duplicate page), font-template dialog
ResourceFile::Picture picIconCopy();

// mask of picIconCopy
ResourceFile::Picture picIconCopyMask();

// Icon of the small edit buttons: font-template dialog, font dialog (alternative fonts)
ResourceFile::Picture picIconEdit();

// mask of picIconEdit
ResourceFile::Picture picIconEditMask();

// Font dialog: Icon of the centred-alignment button (second of the three alignment buttons)
ResourceFile::Picture picIconAlignmentCenter();

// Font dialog: Icon of the right-alignment button (third)
ResourceFile::Picture picIconAlignmentRight();

// Font dialog: Icon of the left-alignment button (first)
ResourceFile::Picture picIconAlignmentLeft();

// Counter item: the digit strip of counter style 1 (counter style N, 1 to 7, uses picture id 217 + N
ResourceFile::Picture picCounter1();

// Counter item: the digit strip of counter style 2, laid out like picCounter1
ResourceFile::Picture picCounter2();

// Counter item: the digit strip of counter style 3, laid out like picCounter1
ResourceFile::Picture picCounter3();

// Counter item: the digit strip of counter style 4, laid out like picCounter1
ResourceFile::Picture picCounter4();

// Counter item: the digit strip of counter style 5, laid out like picCounter1
ResourceFile::Picture picCounter5();

// Counter item: the digit strip of counter style 6, laid out like picCounter1
ResourceFile::Picture picCounter6();

// Counter item: the digit strip of counter style 7, laid out like picCounter1
ResourceFile::Picture picCounter7();

// Design chooser: middle of an entry's frame, a one-pixel column stretched between the ends
ResourceFile::Picture picDesignsMiddle();

// Design chooser: left end of an entry's frame, halves as picDesignsMiddle
ResourceFile::Picture picDesignsLeft();

// Design chooser: right end of an entry's frame, halves as picDesignsMiddle
ResourceFile::Picture picDesignsRight();

// Page items: the Icon picture of the placeholder item that stands for an item of a kind the system does not
// know, made the same way
ResourceFile::Picture picItemNotSupported();

// Editor canvas: drawn centred on the white canvas while no page or template area is shown
ResourceFile::Picture picLogo();

// mask of picLogo
ResourceFile::Picture picLogoMask();

// Tool palette: icon of the gallery tool
ResourceFile::Picture picToolIconGallery();

// mask of picGalleryNavigation
ResourceFile::Picture picGalleryNavigationMask();

// Picture gallery item: the navigation bar of a gallery's picture pages, written into the site as the PNG
// file "gallery_navigation.png"
ResourceFile::Picture picGalleryNavigation();

// Tool palette: icon of the form tool
ResourceFile::Picture picToolIconForm();

// Internet menu: icon of every entry built from the internet menu file
ResourceFile::Picture picIconFavorit();

// mask of picIconFavorit
ResourceFile::Picture picIconFavoritMask();

// Designs: a masked copy of it is the preview of a design file whose information block carries no preview
// picture
ResourceFile::Picture picDefaultDesign();

// Links: the file button's two icons side by side, each made as a picture of half the width with the
// matching half of the mask: left half IconNone (no file chosen
ResourceFile::Picture picIconButtonFile();

// mask of picIconButtonFile
ResourceFile::Picture picIconButtonFileMask();

// Media item: the controller bar of a QuickTime player, drawn in the editor at the bottom of an item with
// HasController set, 16 pixels high and as wide as the item
ResourceFile::Picture picMediaControllerQuicktime();

// Media item: the controller bar of a Windows Media player, 45 pixels high, drawn like the QuickTime bar
ResourceFile::Picture picMediaControllerWindowsMedia();

// Media item: the controller bar of a RealPlayer player, 30 pixels high, drawn like the QuickTime bar (a
// Flash player has no bar)
ResourceFile::Picture picMediaControllerRealPlayer();

// Design export dialog: the preview canvas's Background (a masked copy)
ResourceFile::Picture picDesignExportPreviewBack();

// Application services: drawn at the top left over the face of a small button that opens a menu
ResourceFile::Picture picMiniButtonMenu();

// mask of picMiniButtonMenu
ResourceFile::Picture picMiniButtonMenuMask();

// Page-area editing: marker drawn next to the position label of an alignment guide, 18 pixels in from the
// canvas edge (x 18 for a horizontal guide, y 18 for a vertical one)
ResourceFile::Picture picAlignmentGuidePos();

// mask of picAlignmentGuidePos
ResourceFile::Picture picAlignmentGuidePosMask();

// Publish window: the "Back" row of the server list
ResourceFile::Picture picIconBack();

// mask of picIconBack
ResourceFile::Picture picIconBackMask();

// Form item: palette icon of the selection element
ResourceFile::Picture picToolIconFormSelect();

// Form item: palette icon of the check-box element
ResourceFile::Picture picToolIconFormCheckbox();

// Form item: palette icon of the text-field element
ResourceFile::Picture picToolIconFormText();

// Form item: stored as the item's FormButtonPicture (a masked copy taken when the item is created), drawn
// for the form's buttons in the editor
ResourceFile::Picture picFormButton();

// Form item: the scroll bar of a text-area element in the editor, 15 pixels wide, drawn 16 pixels in from
// the field's right edge only when the field is at least as tall as the picture: top part rows 0 to 28 from
// one pixel below the field's top, the one-pixel row at y 29 stretched down the field, bottom part rows 30
// to 73 ending one pixel above the field's bottom
ResourceFile::Picture picFormScrollbar();

// Form item: stored as FormPopupPicture in the same way, drawn for a pop-up selection element
ResourceFile::Picture picFormPopup();

// Form item: stored as FormCheckboxPicture in the same way, drawn for a check-box element
ResourceFile::Picture picFormCheckbox();

// Form item: stored as FormRadioPicture in the same way, drawn for a radio-button selection element
ResourceFile::Picture picFormRadio();

// Property inspector: the code row's button, two states stacked: upper half for an inactive row, lower half
// for an active one
ResourceFile::Picture picPropertyButtonCode();

// Text item: the date row's button, two states stacked like picPropertyButtonCode
ResourceFile::Picture picPropertyButtonDate();

// Form item: palette icon of the text-area element
ResourceFile::Picture picToolIconFormTextarea();

// mask of picCloseWidget
ResourceFile::Picture picCloseWidgetMask();

// Picture gallery and form items: the delete widget drawn 3 pixels inside the top right corner of a
// thumbnail or of a form element, and hit-tested there
ResourceFile::Picture picCloseWidget();

// Property inspector: background of the code editor's line-number column, stretched over the whole column
ResourceFile::Picture picCodeLineNumberWidth();

// mask of picMediaImportPreview
ResourceFile::Picture picMediaImportPreviewMask();

// Media library: background of the media import dialog's preview, drawn at the top left
ResourceFile::Picture picMediaImportPreview();

// The bytes of the one-pixel transparent GIF that built sites use; read once, "" when missing.
QByteArray transparentpixel();
