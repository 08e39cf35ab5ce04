-- What the web server sets up before it runs a page.
box = require "box"
