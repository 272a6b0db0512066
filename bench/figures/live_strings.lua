local start = os.clock()
local s, k = {}, 0
for i = 1, 3000000 do
  k = (k * 31 + i) % 30000
  s[k + 1] = "A string of middling length, number " .. i
end
print(string.format("3,000,000 strings made in %.0f ms by Lua", (os.clock() - start) * 1000))
