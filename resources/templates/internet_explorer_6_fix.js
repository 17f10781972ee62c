/* Transparent PNG pictures for Internet Explorer 5.5 and 6.
   Written by Pavlune into every site that keeps the fix switched on.
   The page sets strGif to the path of a transparent one-pixel GIF before this script runs.
   Each PNG picture, picture button (input type="image") and picture with an image map gets its
   PNG drawn by the AlphaImageLoader filter while its own source becomes the transparent pixel;
   the element itself stays in place, so its size, links and map areas keep working. */
(function () {
  var version = /MSIE (\d+\.\d+)/.exec(navigator.userAgent);
  if (!version || parseFloat(version[1]) < 5.5 || parseFloat(version[1]) >= 7 || !document.body || !document.body.filters) {
    return;
  }

  function isPng(source) {
    return /\.png(\?.*)?$/i.test(source);
  }

  function fixElement(element) {
    var source = element.src;
    if (!source || !isPng(source) || element.pngFixed) {
      return;
    }
    var width = element.offsetWidth;
    var height = element.offsetHeight;
    element.pngFixed = true;
    element.style.filter = "progid:DXImageTransform.Microsoft.AlphaImageLoader(src='" + source.replace(/'/g, "%27") + "', sizingMethod='scale')";
    element.src = strGif;
    if (width > 0 && height > 0) {
      element.style.width = width + "px";
      element.style.height = height + "px";
    }
  }

  function fixAll() {
    var i;
    var images = document.images;
    for (i = 0; i < images.length; i++) {
      fixElement(images[i]);
    }
    var inputs = document.getElementsByTagName("input");
    for (i = 0; i < inputs.length; i++) {
      if (inputs[i].type && inputs[i].type.toLowerCase() == "image") {
        fixElement(inputs[i]);
      }
    }
  }

  if (window.attachEvent) {
    window.attachEvent("onload", fixAll);
  }
})();
