// Dropdown menus of a website made with Pavlune

var out;
var openMenu = new Array();

function showMenu(menuname) {
	var isOpen = false;
	for (var i = 0; i < openMenu.length; i++) {
		if (openMenu[i] == menuname + "_1") {
			isOpen = true;
		}
	}
	if (!isOpen) {
		var depth = countFields(menuname);
		for (var j = openMenu.length - 1; j >= 0; j--) {
			if (countFields(openMenu[j]) > depth) {
				document.getElementById(openMenu.pop()).style.display = "none";
			}
		}
		for (var n = 1; n <= 1000; n++) {
			var entry = document.getElementById(menuname + "_" + n);
			if (!entry) {
				break;
			}
			openMenu.push(menuname + "_" + n);
			entry.style.display = "block";
		}
	}
	window.clearTimeout(out);
}

function hideMenu() {
	while (openMenu.length > 0) {
		document.getElementById(openMenu.pop()).style.display = "none";
	}
}

function leaveMenu() {
	out = window.setTimeout("hideMenu()", 500);
}

function countFields(text) {
	var count = 0;
	var position = text.indexOf("_");
	while (position != -1) {
		count++;
		position = text.indexOf("_", position + 1);
	}
	return count;
}